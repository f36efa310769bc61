#pragma once
// The screen-clearing bomb: every monster in view dies. By luck (Chance x luck above a
// roll of 0..99) they keep their loot; otherwise they drop nothing and the pickups lying
// near the tank are swept away too. No bullet, no damage counted.
//
// Invariant: once UpdateCd has run, Cd >= MinCd (Init alone does not apply the floor).
#include "fight/weapons/WeaponCtrl.h"

class WeaponCtrl1012 : public WeaponCtrl {
public:
    static constexpr float MinCd = 15.0f;
    static constexpr const char* EffectPrefab = "Assets/Prefabs/Fight/KillAll1012.prefab";

    void UpdateCd() override;
    void _fire() override;
    // Whether the killed monsters keep their loot for this chance, luck and roll.
    static bool KeepsLoot(float chance, float luck, int roll) { return luck * chance > static_cast<float>(roll); }
};
