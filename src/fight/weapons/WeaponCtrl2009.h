#pragma once
// The evolved mortar: every volley lands its shells on fixed bearings around the tank,
// 60 degrees apart and carried over between volleys, whether monsters live or not; each
// shell opens a zone (BulletCtrl2009) that drifts toward where the tank stood and grows.
//
// Invariant: 0 <= _angleIdx < 6.
#include "fight/weapons/WeaponCtrl1009.h"

class WeaponCtrl2009 : public WeaponCtrl1009 {
public:
    WeaponCtrl2009() { _angleList = {0, 60, 120, 180, 240, 300}; }

    void _atk() override;
    void _fireTrue(engine::Vec3 targetPos) override;
    // The zones' drift speed: the row's speed with the tank's movement bonus at half weight.
    float ZoneSpd() const;
};
