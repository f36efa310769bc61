/*
 * Kills the monsters through MonsterMgr and lets one luck roll decide the fate of both their loot
 * and the pickups.
 */
#include "fight/weapons/WeaponCtrl1012.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "fight/AnimUtils.h"
#include "fight/TankCtrl.h"
#include "fight/monsters/MonsterMgr.h"
#include "fight/pickups/PickupMgr.h"
#include "tables/WeaponAttr.h"

void WeaponCtrl1012::UpdateCd() {
    if (Disabled()) return;
    Cd = std::max(EffectiveCd(), MinCd);
}

void WeaponCtrl1012::_fire() {
    TankCtrl* tank = Tank();
    if (tank) AnimUtils::PlayAnim(EffectPrefab, tank->GetNode());
    float luck = tank && tank->Data ? tank->Data->GetLuck() : 0.0f;
    int roll = engine::Random::Range(0, 100);
    // A chance of 30 with luck 1.5 gives 45, so rolls 0 to 44 keep the loot. Without a tank luck
    // is 0 and no roll keeps it.
    bool keepsLoot = KeepsLoot(AttrCfg->Chance, luck, roll);
    MonsterMgr::Instance().KillAll(!keepsLoot);
    if (!keepsLoot) PickupMgr::Instance().KillAll();
}
