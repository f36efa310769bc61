// The managers are dumpable by name, with their live state.
#include "meta/MetaSetup.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/DumpRegistry.h"
#include "meta/AchMgr.h"
#include "meta/BagMgr.h"
#include "meta/FixtureTables.h"
#include "meta/PowerUpMgr.h"
#include "meta/TankMgr.h"

namespace {

// Sets up the managers on the real tables, changes their state, and reads it back as JSON through
// the dump registry. The changes come after each Init, so the dumps have to show current values
// and not a copy taken at the start. An unregistered name gives null, which then fails the value
// comparisons instead of crashing. A separate case checks that registration also makes two
// components findable by name.
nlohmann::json Dump(const std::string& name) {
    const auto* provider = engine::DumpRegistry::Find(name);
    if (!provider) return nullptr;
    return (*provider)();
}

TEST(MetaSetupTest, EveryManagerIsDumpableByNameWithItsLiveState) {
    MetaSetup::Register([](const std::string&, MetaSetup::CommandRun) {});
    FixtureTables::LoadReal();
    BagMgr::Instance().Init();
    TankMgr::Instance().Init();
    PowerUpMgr::Instance().Init();
    AchMgr::Instance().Init();
    BagMgr::Instance().UpdateItemNum(BagMgr::GoldId, 5000);
    TankMgr::Instance().BuyTank(2);
    PowerUpMgr::Instance().PowerUp(cfgs::LmCfgUtils::Tables().TbPowerUp.Get(1), 100);
    AchMgr::Instance().CheckAch(cfgs::EAchCond::Lv, false, {10});

    // Gold is still 5000 because neither BuyTank nor PowerUp takes payment from the bag; the 100
    // above is handed over as a cost to record.
    nlohmann::json bag = Dump("BagMgr");
    EXPECT_EQ(bag["gold"], 5000);
    EXPECT_EQ(bag["energy"], 30);
    EXPECT_EQ(bag["recovering"], false);
    nlohmann::json tanks = Dump("TankMgr");
    // Tank 1 is owned without a purchase, so two tanks go with a purchase count of 1.
    EXPECT_EQ(tanks["hasTanks"], nlohmann::json::parse("[1,2]"));
    EXPECT_EQ(tanks["buyTankTimes"], 1);
    nlohmann::json powerUps = Dump("PowerUpMgr");
    EXPECT_EQ(powerUps["levels"], nlohmann::json::parse(R"({"1":1})"));
    EXPECT_EQ(powerUps["attrs"]["Hp"], 10);
    nlohmann::json ach = Dump("AchMgr");
    EXPECT_EQ(ach["passed"], nlohmann::json::parse("[1]"));  // the level-10 row of the content
    EXPECT_TRUE(ach["unlocked"]["Weapon"].is_array());
    EXPECT_FALSE(ach["unlocked"].contains("Gold"));
}

}  // namespace

namespace {

TEST(MetaSetupTest, TheLocalisationComponentsAreKnownToTemplates) {
    MetaSetup::Register([](const std::string&, MetaSetup::CommandRun) {});
    const engine::ClassInfo* text = engine::ComponentRegistry::Find("LmI18NText");
    const engine::ClassInfo* img = engine::ComponentRegistry::Find("LmI18NImg");
    // Stops here on a missing class, since the field checks below dereference both pointers.
    ASSERT_NE(text, nullptr);
    ASSERT_NE(img, nullptr);
    EXPECT_NE(text->FindField("key"), nullptr);
    EXPECT_NE(img->FindField("key"), nullptr);
}

}  // namespace
