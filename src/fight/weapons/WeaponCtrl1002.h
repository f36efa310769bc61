#pragma once
// Shells at the monster nearest to the weapon, in a straight line; a shot with no
// monster alive fires nothing.
#include "fight/weapons/WeaponCtrl.h"

class WeaponCtrl1002 : public WeaponCtrl {
public:
    void _fire() override;
};
