#pragma once
// A fan of shots around the direction to a random monster on screen. A volley with no
// monster on screen does nothing.
//
// Fan order for BulletNum odd: 0, +o, -o, +2o, -2o...; even: +2, -2, o + 2, -(o + 2)...
// (degrees of a node rotation about Y, o = BulletAngleOffset).
#include "fight/weapons/WeaponCtrl.h"

class WeaponCtrl1007 : public WeaponCtrl {
public:
    void _atk() override;
    void _fire() override;
    // Direction of the next shot (BulletIdx) in the current fan.
    virtual engine::Vec3 _calcDir();
    // The fan angle of shot i of n, in degrees.
    static float FanAngle(int i, int n, int offset);

    int BulletAngleOffset = 4;
    // Unit direction from the tank to the volley's target; zero when none was found.
    engine::Vec3 _fireDir;
};
