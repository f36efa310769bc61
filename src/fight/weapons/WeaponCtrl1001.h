#pragma once
// Slashes left and right of the tank, stacked up the screen: even shots face the way
// the tank faces, odd ones the other way. The slash is ended by its animation.
#include "fight/weapons/WeaponCtrl.h"

class WeaponCtrl1001 : public WeaponCtrl {
public:
    void _fire() override;
};
