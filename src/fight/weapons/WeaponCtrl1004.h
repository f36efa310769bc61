#pragma once
// Bombs thrown up the screen that fall back under a constant pull; later shots of a
// volley lean further toward the side the tank faces.
#include "fight/weapons/WeaponCtrl.h"

class WeaponCtrl1004 : public WeaponCtrl {
public:
    void _fire() override;
};
