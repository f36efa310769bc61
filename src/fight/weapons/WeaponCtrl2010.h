#pragma once
// The evolved ball: 1010's bouncing balls, each bounce an explosion ("_1" template), and
// every hit the tank reflects sets off one more explosion at the attacker.
#include "fight/weapons/WeaponCtrl1010.h"

class WeaponCtrl2010 : public WeaponCtrl1010 {
public:
    // An explosion at pos, its damage raised by the tank's reflected-damage attribute.
    // Not awaited; nothing once this weapon or the fight root is gone.
    void ReDmgBoom(engine::Vec3 pos);
};
