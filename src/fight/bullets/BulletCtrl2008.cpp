/*
 * Replaces the parent aura's weakening with a damage bonus fixed at launch and a chance of a
 * healing drop on kills.
 */
#include "fight/bullets/BulletCtrl2008.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "fight/FightMgr.h"
#include "fight/TankCtrl.h"
#include "fight/monsters/MonsterCtrl.h"
#include "fight/pickups/PickupMgr.h"

int BulletCtrl2008::HealBonus(float totalHeal) {
    // A total of 150 gives 2.5, cut to 2; from 3600 on the bonus stays at 60.
    return std::min(static_cast<int>(std::trunc(totalHeal / HealPerDmg)), MaxDmgAdd);
}

// Dmg 7 gives 21 / 140 + 0.5 = 0.65.
float BulletCtrl2008::DropChance(float dmg) { return dmg * 3 / 140 + 0.5f; }

void BulletCtrl2008::Init(const BulletData& data) {
    BulletCtrl1008::Init(data);
    TankCtrl* tank = FightMgr::Instance().TankCtrl.Get();
    if (tank && tank->Data) Dmg += static_cast<float>(HealBonus(tank->Data->TotalHeal));
}

void BulletCtrl2008::_extEffect(MonsterCtrl* monster) {
    if (!monster->Data || monster->Data->CurHp > 0) return;
    if (engine::Random::Range(0.0f, 1.0f) < DropChance(Dmg)) PickupMgr::CreateHpMini(monster->Position());
}
