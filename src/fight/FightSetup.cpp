#include "fight/FightSetup.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/DumpRegistry.h"
#include "fight/AnimCtrl.h"
#include "fight/Arrow.h"
#include "fight/FightArt.h"
#include "fight/FightMgr.h"
#include "fight/FightRoot.h"
#include "fight/RogueMgr.h"
#include "fight/Shield.h"
#include "fight/TankCtrl.h"
#include "fight/TankPickupArea.h"
#include "fight/TextFly.h"
#include "fight/monsters/MonsterCtrl.h"
#include "fight/monsters/MonsterMgr.h"
#include "fight/pickups/PickupCtrl.h"
#include "fight/pickups/PickupMgr.h"
#include "fight/weapons/WeaponCtrl.h"
#include "tables/CfgEnums.h"
#include "tables/Tank.h"

void FightSetup::Register() {
    TankCtrl::Register();
    TankPickupArea::Register();
    FightRoot::Register();
    TextFly::Register();
    AnimCtrl::Register();
    Shield::Register();
    Arrow::Register();
    FightArt::Register();
    MonsterCtrl::RegisterAll();
    PickupCtrl::RegisterAll();
    WeaponCtrl::RegisterAll();
    FightMgr::RegisterDump();
    MonsterMgr::RegisterDump();
    PickupMgr::RegisterDump();
    RogueMgr::RegisterDump();
    engine::DumpRegistry::Register("TankData", DumpTankData);
}

nlohmann::json FightSetup::DumpTankData() {
    TankCtrl* tank = FightMgr::Instance().TankCtrl.Get();
    if (!tank || !tank->Data) return {{"exists", false}};
    const TankData& d = *tank->Data;
    nlohmann::json attrs = nlohmann::json::object();
    for (const auto& [key, value] : d.AttrDict()) attrs[std::string(cfgs::CfgEnumName(key).value_or("?"))] = value;
    nlohmann::json weapons = nlohmann::json::array();
    for (const auto& w : tank->WeaponList)
        if (const WeaponCtrl* weapon = w.Get())
            weapons.push_back({{"id", weapon->WeaponId()}, {"lv", weapon->Lv()}, {"disabled", weapon->Disabled()}});
    nlohmann::json items = nlohmann::json::array();
    for (const ItemData& item : tank->ItemList) items.push_back({{"id", item.Id()}, {"lv", item.Lv()}});
    engine::Vec3 pos = tank->Position();
    return {{"exists", true},
            {"tank", d.Cfg.Id},
            {"hp", d.CurHp},
            {"maxHp", d.MaxHp},
            {"lv", d.Lv},
            {"exp", d.CurExp},
            {"lvUpExp", d.LvUpExp},
            {"lvUpCount", d.LvUpCount},
            {"reviveCount", d.ReviveCount},
            {"totalHeal", d.TotalHeal},
            {"speed", d.GetSpd()},
            {"luck", d.GetLuck()},
            {"invulnerable", tank->IsDaddy()},
            {"invincible", tank->IsInvincible()},
            {"defeated", tank->IsDefeated()},
            {"pos", {pos.x, pos.z}},
            {"lastDir", {tank->LastDir.x, tank->LastDir.y}},
            {"moving", tank->Dir().SqrMagnitude() > 0},
            {"attrs", attrs},
            {"weapons", weapons},
            {"items", items}};
}
