/*
 * Gathers a finished fight's figures into one RunRecord by reading the fight, monster and pickup
 * managers and then the tank. It only reads, so it has to run while those managers still hold the
 * fight.
 */
#include "fight_ui/FightRunRecord.h"

#include "engine/platform/Clock.h"
#include "fight/FightMgr.h"
#include "fight/ItemData.h"
#include "fight/TankCtrl.h"
#include "fight/TankData.h"
#include "fight/monsters/MonsterMgr.h"
#include "fight/pickups/PickupMgr.h"
#include "fight/weapons/WeaponCtrl.h"
#include "tables/Level.h"
#include "tables/Tank.h"

namespace {

RunResult ResultOf(FightResult result) {
    switch (result) {
        case FightResult::Win: return RunResult::Win;
        case FightResult::Exit: return RunResult::Exit;
        // Any result other than Win or Exit is recorded as a loss.
        default: return RunResult::Fail;
    }
}

}  // namespace

RunRecord FightRunRecord() {
    FightMgr& fight = FightMgr::Instance();
    RunRecord run;
    run.Date = engine::Clock::LocalDate();
    run.Level = fight.LevelCfg ? fight.LevelCfg->Id : 0;
    run.Result = ResultOf(fight.Result());
    // Whole seconds, as the results show them (the clock runs two units a second).
    run.Seconds = static_cast<int32_t>(fight.FightTime * 0.5f);
    run.Kills = MonsterMgr::Instance().KillCount();
    run.Gold = PickupMgr::Instance().Gold();
    const TankCtrl* tank = fight.TankCtrl.Get();
    // Without a tank or its data, the record still carries date, level, result, time, kills and
    // gold.
    if (!tank || !tank->Data) return run;
    run.Tank = tank->Data->Cfg.Id;
    run.Lv = tank->Data->Lv;
    for (const engine::Ref<WeaponCtrl>& ref : tank->WeaponList)
        if (const WeaponCtrl* weapon = ref.Get()) run.Weapons.push_back({weapon->WeaponId(), weapon->Lv(), weapon->TotalDmg()});
    // The third value is the damage total, which weapons fill and accessories leave at 0.
    for (const ItemData& item : tank->ItemList) run.Items.push_back({item.Id(), item.Lv(), 0});
    return run;
}
