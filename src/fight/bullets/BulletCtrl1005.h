#pragma once
// The returning blade: flies along Dir while its speed falls by acc every second, stops,
// then comes back along the same line faster and faster until it leaves the screen.
#include "fight/bullets/BulletCtrl.h"

class BulletCtrl1005 : public BulletCtrl {
public:
    // Deceleration, units per second squared.
    float acc = 1.96f;

protected:
    void _move(float dt) override;
};
