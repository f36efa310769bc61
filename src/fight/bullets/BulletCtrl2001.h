#pragma once
// The evolved slash: every critical hit heals the tank.
#include "fight/bullets/BulletCtrl.h"

class BulletCtrl2001 : public BulletCtrl {
public:
    static constexpr float CritHeal = 8.0f;

protected:
    void _crtEffect(MonsterCtrl* monster) override;
};
