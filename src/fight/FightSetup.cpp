/*
 * Puts the fight's component classes, state dumps and tag collision rules in place at program
 * start. Register hands over the dump functions without running them; they look up the tank or the
 * scene root through FightMgr when a dump is asked for. Each dump therefore shows the current
 * moment and must cope with no fight running. Both dumps built here only read the fight's state.
 */
#include "fight/FightSetup.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/DumpRegistry.h"
#include "engine/physics/PhysicsWorld.h"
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
#include "framework/comp/LmEffectsSetup.h"
#include "fight/monsters/MonsterMgr.h"
#include "fight/pickups/FuncItemCtrl.h"
#include "fight/pickups/MapItemCtrl.h"
#include "fight/pickups/MapTankCtrl.h"
#include "fight/pickups/PickupCtrl.h"
#include "fight/pickups/PickupMgr.h"
#include "fight/weapons/WeaponCtrl.h"
#include "tables/CfgEnums.h"
#include "tables/Tank.h"

void FightSetup::Register() {
    LmEffectsSetup::Register();  // hit flash, outlines, looping tweens on fight templates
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
    MapItemCtrl::RegisterAll();
    WeaponCtrl::RegisterAll();
    FightMgr::RegisterDump();
    MonsterMgr::RegisterDump();
    PickupMgr::RegisterDump();
    RogueMgr::RegisterDump();
    engine::DumpRegistry::Register("TankData", DumpTankData);
    engine::DumpRegistry::Register("MapObjects", DumpMapObjects);
    ApplyCollisionMatrix();
}

void FightSetup::ApplyCollisionMatrix() {
    engine::PhysicsWorld& world = engine::PhysicsWorld::Instance();
    // A pair of equal tags stops objects of one kind from touching each other. The loop only
    // switches pairs off, so a pair taken out of this list keeps whatever setting the physics
    // world already has for it.
    const char* const off[][2] = {{"Monster", "Monster"}, {"Pickup", "Pickup"}, {"Bullet", "Bullet"},
                                  {"Monster", "Pickup"},  {"Bullet", "Pickup"}};
    for (const auto& pair : off) world.SetTagsCollide(pair[0], pair[1], false);
}

nlohmann::json FightSetup::DumpMapObjects() {
    nlohmann::json objects = nlohmann::json::array();
    FightRoot* root = FightMgr::Instance().FightRoot.Get();
    if (root)
        for (const MapItemCtrl* o : root->GetNode()->GetComponentsInChildren<MapItemCtrl>(true)) {
            // A node whose destruction has begun can still turn up in the search; skipping it
            // keeps objects that are on their way out from being reported as lying on the map.
            if (o->GetNode()->IsDestroying()) continue;
            // The special classes are tested first because everything in this loop is a
            // MapItemCtrl; what matches neither cast is reported as a plain MapItem.
            const char* kind = dynamic_cast<const MapTankCtrl*>(o)    ? "MapTank"
                               : dynamic_cast<const FuncItemCtrl*>(o) ? "FuncItem"
                                                                      : "MapItem";
            const engine::Vec3 pos = o->GetNode()->Position();
            const bool arrow = o->Arrow && o->Arrow->GetNode()->ActiveSelf();
            objects.push_back({{"kind", kind}, {"id", o->ItemId}, {"pos", {pos.x, pos.z}}, {"arrow", arrow}});
        }
    return {{"objects", objects}};
}

nlohmann::json FightSetup::DumpTankData() {
    TankCtrl* tank = FightMgr::Instance().TankCtrl.Get();
    // Without a tank or its data the answer holds the single key "exists", so a reader must test
    // that before using any other key.
    if (!tank || !tank->Data) return {{"exists", false}};
    const TankData& d = *tank->Data;
    nlohmann::json attrs = nlohmann::json::object();
    // Keys without an enum name share the entry "?", so of several such keys only the last value
    // stays.
    for (const auto& [key, value] : d.AttrDict()) attrs[std::string(cfgs::CfgEnumName(key).value_or("?"))] = value;
    nlohmann::json weapons = nlohmann::json::array();
    // Empty references are skipped, so a position in the dumped array need not match the index in
    // WeaponList.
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
