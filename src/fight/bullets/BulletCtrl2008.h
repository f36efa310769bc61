#pragma once
// The evolved aura: damage grows by one for every 60 HP the tank has healed (at most
// MaxDmgAdd), and instead of weakening, a kill may drop a small healing pickup: chance
// Dmg x 3 / 140 + 0.5, so from Dmg 24 on every kill drops one.
#include "fight/bullets/BulletCtrl1008.h"

class BulletCtrl2008 : public BulletCtrl1008 {
public:
    static constexpr int MaxDmgAdd = 60;
    static constexpr float HealPerDmg = 60.0f;

    void Init(const BulletData& data) override;
    // The bonus to damage for a total of healing received.
    static int HealBonus(float totalHeal);
    // The chance that a kill at damage dmg drops a healing pickup (may exceed 1).
    static float DropChance(float dmg);

protected:
    void _extEffect(MonsterCtrl* monster) override;
};
