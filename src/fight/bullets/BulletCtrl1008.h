#pragma once
// The aura: every hit makes the monster easier to push (never past its MaxKb) and easier
// to freeze (its freeze resistance never below 0), unless the monster resists debuffs.
#include "fight/bullets/BulletCtrl.h"

class BulletCtrl1008 : public BulletCtrl {
public:
    static constexpr float KnockbackStep = 0.3f;
    static constexpr float FreezeStep = 0.1f;

protected:
    void _extEffect(MonsterCtrl* monster) override;
};
