#pragma once
// A burst along the tank's last move direction, each shot shifted sideways at random
// within (BulletNum - 1) x 0.02.
#include "fight/weapons/WeaponCtrl.h"

class WeaponCtrl1003 : public WeaponCtrl {
public:
    void _fire() override;
};
