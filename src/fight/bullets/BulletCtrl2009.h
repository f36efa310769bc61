#pragma once
// The evolved mortar's zone: 1009's zone that moves (the base motion) without facing its
// direction, and grows by GrowSpd2009 x (SpdAdd + BSpdAdd) / 100 on each axis over its life.
#include "fight/bullets/BulletCtrl1009.h"

class BulletCtrl2009 : public BulletCtrl1009 {
public:
    void Init(const BulletData& data) override;
    void _return() override;
    // What the zone adds to each axis of its scale over its life.
    static float Growth();
};
