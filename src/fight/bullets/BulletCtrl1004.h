#pragma once
// The thrown bomb: flies up the screen at SpdZ and sideways at SpdX, pulled back along
// -Z at AccZ, and ends when it leaves the screen.
#include "fight/bullets/BulletCtrl.h"

class BulletCtrl1004 : public BulletCtrl {
public:
    static constexpr float AccZ = -2.94f;
    float SpdZ = 0;
    float SpdX = 0;

protected:
    void _move(float dt) override;
};
