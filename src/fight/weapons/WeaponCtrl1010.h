#pragma once
// Balls flying in random directions that bounce off the edges of the screen until their
// time is up.
#include "fight/weapons/WeaponCtrl.h"

class WeaponCtrl1010 : public WeaponCtrl {
public:
    void _fire() override;
};
