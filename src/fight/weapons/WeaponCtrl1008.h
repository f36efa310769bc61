#pragma once
// An aura on the tank that lasts one cooldown, so it is always up; its bullet weakens
// the monsters it touches (BulletCtrl1008).
#include "fight/weapons/WeaponCtrl.h"

class WeaponCtrl1008 : public WeaponCtrl {
public:
    // The shortest life of an aura, seconds: it still ends on its next frame.
    static constexpr float MinAuraLife = 1e-3f;
    void _fire() override;
};
