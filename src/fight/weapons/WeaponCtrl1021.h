#pragma once
// Shield charges that take hits for the tank: one charge at first, one more per cooldown
// up to Num. A hit on a charged tank costs a charge instead of HP, makes the tank
// invulnerable for Duration seconds and knocks the attacker back. The shield display
// (Assets/Prefabs/Fight/Shield.prefab on the tank's sprite) shows the charge count by
// colour and hides at 0.
//
// Invariant: 0 <= CurNum; CurNum only exceeds Num when a level row lowered Num.
#include "engine/task/Task.h"
#include "fight/Shield.h"
#include "fight/weapons/WeaponCtrl.h"

class MonsterCtrl;

class WeaponCtrl1021 : public WeaponCtrl {
public:
    static constexpr const char* ShieldPrefab = "Assets/Prefabs/Fight/Shield.prefab";
    static constexpr const char* ImmuneText = "护屏";

    int CurNum = 0;

    bool Init(int32_t id) override;
    void _atk() override;
    // Takes one hit for the tank; the tank calls it instead of losing HP while CurNum > 0.
    // attacker may be null (then nobody is knocked back).
    void Use(MonsterCtrl* attacker);
    // Mirror the shield display with the tank.
    void FlipX(bool flipped);
    Shield* GetShield() const { return _shield.Get(); }

private:
    static engine::Task<void> InitShieldTask(engine::Ref<WeaponCtrl1021> self);
    void _showCharges();

    engine::Ref<Shield> _shield;
};
