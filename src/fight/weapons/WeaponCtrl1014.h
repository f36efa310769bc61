#pragma once
// The doll of 1013 circling the other way; the same bombs.
#include "fight/weapons/WeaponCtrl1013.h"

class WeaponCtrl1014 : public WeaponCtrl1013 {
protected:
    float TurnSign() const override { return -1.0f; }
};
