#pragma once
// A ring: the shots of a volley leave the weapon evenly spaced around the full circle,
// shot i at i x 360 / BulletNum degrees (counted from +X toward +Z).
#include "fight/weapons/WeaponCtrl.h"

class WeaponCtrl2004 : public WeaponCtrl {
public:
    void _fire() override;
};
