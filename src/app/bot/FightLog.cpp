/*
 * Watches one fight at a time from the bot's node. Update polls the fight each frame and stores
 * what can't be read back later: the times of the first level-up and of the monster ceiling, and
 * the peak count. Dump joins these marks with values read live from the tank and the managers, so
 * most of the report shows the moment it is asked for.
 */
#include "app/bot/FightLog.h"

#include "app/bot/FightBot.h"

#include <nlohmann/json.hpp>

#include "engine/core/DumpRegistry.h"
#include "engine/core/Node.h"
#include "fight/FightMgr.h"
#include "fight/TankCtrl.h"
#include "fight/monsters/MonsterMgr.h"
#include "fight/pickups/PickupMgr.h"
#include "fight/weapons/WeaponCtrl.h"
#include "tables/Level.h"
#include "tables/Monster.h"
#include "tables/Tank.h"
#include "tables/Weapon.h"

namespace {

// A weapon counts as evolved when its row names what it grew from, through either a nonzero
// EvoBefore or a non-empty UnionBefore. One without a row counts as not evolved.
bool IsEvolved(const WeaponCtrl& weapon) {
    return weapon.Cfg && (weapon.Cfg->EvoBefore != 0 || !weapon.Cfg->UnionBefore.empty());
}

const char* ResultText(FightResult result) {
    switch (result) {
        case FightResult::Win: return "win";
        case FightResult::Fail: return "fail";
        case FightResult::Exit: return "exit";
        case FightResult::None: break;
    }
    return "none";
}

}  // namespace

void FightLog::Update() {
    FightMgr& fight = FightMgr::Instance();
    TankCtrl* tank = fight.TankCtrl.Get();
    if (!tank || !tank->Data) return;
    // A different tank means a new fight. This runs before the GameOver check, so old marks are
    // dropped even if the new fight is already over.
    if (_tank.Get() != tank) _startOver(tank);
    if (fight.GameOver) return;
    const float seconds = fight.FightTime * 0.5f;
    // A negative mark means "not yet", so each time is written once. With FightTime at 90 on the
    // first frame that sees Lv above 1, the mark is 45 and stays there. Dump halves FightTime too,
    // which keeps the marks comparable with its "seconds".
    if (_firstLvUpSeconds < 0 && tank->Data->Lv > 1) _firstLvUpSeconds = seconds;
    const int count = MonsterMgr::Instance().MonsterCount();
    if (count > _peakMonsters) _peakMonsters = count;
    if (_ceilingSeconds < 0 && count >= MonsterMgr::MaxMonsterNum) _ceilingSeconds = seconds;
}

void FightLog::_startOver(TankCtrl* tank) {
    _tank = tank;
    _firstLvUpSeconds = -1;
    _ceilingSeconds = -1;
    _peakMonsters = 0;
}

nlohmann::json FightLog::Dump() const {
    const TankCtrl* tank = _tank.Get();
    if (!tank || !tank->Data) return {{"exists", false}};
    const FightMgr& fight = FightMgr::Instance();
    nlohmann::json weapons = nlohmann::json::array(), evolutions = nlohmann::json::array();
    for (const auto& ref : tank->WeaponList)
        if (const WeaponCtrl* weapon = ref.Get()) {
            weapons.push_back({{"id", weapon->WeaponId()}, {"lv", weapon->Lv()}, {"disabled", weapon->Disabled()}});
            if (IsEvolved(*weapon)) evolutions.push_back(weapon->WeaponId());
        }
    nlohmann::json items = nlohmann::json::array();
    for (const ItemData& item : tank->ItemList) items.push_back({{"id", item.Id()}, {"lv", item.Lv()}});
    // Stays null unless the tank is defeated and its last hitter is known.
    nlohmann::json killer = nullptr;
    if (tank->IsDefeated())
        if (const cfgs::Monster* m = tank->LastHitBy()) killer = {{"id", m->Id}, {"subId", m->SubId}, {"name", m->Name}};
    auto orNull = [](float s) { return s < 0 ? nlohmann::json(nullptr) : nlohmann::json(s); };
    return {{"exists", true},
            {"level", fight.LevelCfg ? fight.LevelCfg->Id : 0},
            {"tank", tank->Data->Cfg.Id},
            {"seconds", fight.FightTime * 0.5f},
            {"result", ResultText(fight.Result())},
            {"lv", tank->Data->Lv},
            {"kills", MonsterMgr::Instance().KillCount()},
            {"gold", PickupMgr::Instance().Gold()},
            {"revives", tank->Data->ReviveCount},
            {"weapons", weapons},
            {"evolutions", evolutions},
            {"items", items},
            {"killer", killer},
            {"firstLvUpSeconds", orNull(_firstLvUpSeconds)},
            {"ceilingSeconds", orNull(_ceilingSeconds)},
            {"peakMonsters", _peakMonsters}};
}

FightLog* FightLog::Current() {
    engine::Node* root = FightBot::Root();
    return root ? root->GetComponent<FightLog>() : nullptr;
}

void FightLog::RegisterDump() {
    // The log is looked up at each dump, not captured, so one registration serves across the bot
    // going on and off.
    engine::DumpRegistry::Register("fightLog", [] {
        const FightLog* log = Current();
        return log ? log->Dump() : nlohmann::json{{"exists", false}};
    });
}
