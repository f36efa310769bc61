// Achievements: unlock sets rebuilt at start, every condition's check, totals, grants,
// when the passed set is written, and rows that cannot grant anything.
#include "meta/AchMgr.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "framework/save/LmSaveMgr.h"
#include "meta/BagMgr.h"
#include "meta/FixtureTables.h"

using cfgs::EAchCond;
using cfgs::EAchRewardType;

namespace {

cfgs::Ach Row(int32_t id, EAchCond cond, std::vector<int32_t> args, EAchRewardType type, int32_t reward) {
    cfgs::Ach row;
    row.Id = id;
    row.Desc = "ach " + std::to_string(id);
    row.Cond = cond;
    row.CondArgs = std::move(args);
    row.RewardType = type;
    row.Reward = reward;
    return row;
}

cfgs::Weapon Weapon(int32_t id, bool unlocked) {
    cfgs::Weapon w;
    w.Id = id;
    w.Unlocked = unlocked;
    return w;
}

cfgs::Item Item(int32_t id, bool unlocked) {
    cfgs::Item i;
    i.Id = id;
    i.Unlocked = unlocked;
    return i;
}

class AchMgrTest : public testing::Test {
protected:
    // The bag is started before the achievements, the same order the restart in the gold test
    // uses. Calling Mgr().Init() again later in a test stands for the next start of the game: it
    // rebuilds the state from what has been saved.
    void Load(std::vector<cfgs::Ach> rows) {
        FixtureTables()
            .Set("tbach", rows)
            .Set("tbweapon", std::vector<cfgs::Weapon>{Weapon(1001, true), Weapon(1002, false), Weapon(2001, true),
                                                        Weapon(1003, true)})
            .Set("tbitem", std::vector<cfgs::Item>{Item(3001, true), Item(3002, false)})
            .Load();
        BagMgr::Instance().Init();
        Mgr().Init();
    }
    static AchMgr& Mgr() { return AchMgr::Instance(); }
    // Lists the ids in the order the manager holds the passed rows, so a test can check the order
    // as well as the content.
    static std::vector<int32_t> PassedForEnd() {
        std::vector<int32_t> ids;
        for (const cfgs::Ach* row : Mgr().PassAchSetForEnd) ids.push_back(row->Id);
        return ids;
    }
};

TEST_F(AchMgrTest, AFreshSaveUnlocksTheStartingContent) {
    Load({});
    // Tanks 1 to 4, map 1 and pickup 4001 are unlocked although no table set in Load mentions
    // them. Weapons and items come from the Unlocked flags of their rows, so 1002 and 3002 are
    // left out.
    EXPECT_EQ(*Mgr().UnlockedSet(EAchRewardType::Tank), (std::set<int32_t>{1, 2, 3, 4}));
    // The weapon walk stops at the first evolved id: 1003 comes after 2001 in the table.
    EXPECT_EQ(*Mgr().UnlockedSet(EAchRewardType::Weapon), (std::set<int32_t>{1001}));
    EXPECT_EQ(*Mgr().UnlockedSet(EAchRewardType::Item), (std::set<int32_t>{3001}));
    EXPECT_EQ(*Mgr().UnlockedSet(EAchRewardType::Map), (std::set<int32_t>{1}));
    EXPECT_EQ(*Mgr().UnlockedSet(EAchRewardType::PickUp), (std::set<int32_t>{4001}));
    EXPECT_TRUE(Mgr().UnlockedSet(EAchRewardType::PowerUp)->empty());
    EXPECT_TRUE(Mgr().UnlockedSet(EAchRewardType::Func)->empty());
    EXPECT_TRUE(Mgr().IsUnlocked(EAchRewardType::Tank, 3));
    EXPECT_FALSE(Mgr().IsUnlocked(EAchRewardType::Tank, 5));
    // Gold has nothing to unlock, so whatever the id, the answer is yes. A reward type outside the
    // known ones is answered the same way.
    EXPECT_TRUE(Mgr().IsUnlocked(EAchRewardType::Gold, 123456));
    EXPECT_TRUE(Mgr().IsUnlocked(static_cast<EAchRewardType>(42), 1));
}

TEST_F(AchMgrTest, TheRealContentUnlocksTanksOneToFourOnAFreshSave) {
    FixtureTables::LoadReal();
    Mgr().Init();
    for (int32_t tank : {1, 2, 3, 4}) EXPECT_TRUE(Mgr().IsUnlocked(EAchRewardType::Tank, tank));
    EXPECT_FALSE(Mgr().IsUnlocked(EAchRewardType::Tank, 5));
    EXPECT_TRUE(Mgr().IsUnlocked(EAchRewardType::Map, 1));
    EXPECT_FALSE(Mgr().IsUnlocked(EAchRewardType::Map, 2));
}

TEST_F(AchMgrTest, EveryConditionWithACheckPassesExactlyWhenItsRuleHolds) {
    struct Case {
        const char* What;
        EAchCond Cond;
        std::vector<int32_t> CondArgs;
        std::vector<int32_t> Args;
        bool Passes;
    };
    // CondArgs is what the row demands and Args is what the fight reports. Where an id is involved
    // it must match and the amounts must reach their limits: {2, 30} passes with {2, 31} but not
    // with {1, 99}. For {22, 5, 300} both 5 and 300 must be reached, so {22, 9, 299} fails. Too
    // few arguments on either side means no pass, except that the weapon slots case needs none
    // from the caller.
    const std::vector<Case> cases = {
        {"level reached", EAchCond::Lv, {10}, {10}, true},
        {"level short", EAchCond::Lv, {10}, {9}, false},
        {"map and level", EAchCond::LvMap, {2, 30}, {2, 31}, true},
        {"other map", EAchCond::LvMap, {2, 30}, {1, 99}, false},
        {"survival", EAchCond::Life, {600}, {600}, true},
        {"survival short", EAchCond::Life, {600}, {599}, false},
        {"tank survival", EAchCond::LifeTank, {5, 300}, {5, 400}, true},
        {"other tank", EAchCond::LifeTank, {5, 300}, {4, 400}, false},
        {"noise and survival", EAchCond::LifeAttr, {22, 5, 300}, {22, 5, 300}, true},
        {"too little noise", EAchCond::LifeAttr, {22, 5, 300}, {22, 4, 900}, false},
        {"too short with noise", EAchCond::LifeAttr, {22, 5, 300}, {22, 9, 299}, false},
        {"another attribute", EAchCond::LifeAttr, {22, 5, 300}, {15, 9, 900}, false},
        {"gold of a fight", EAchCond::Gold, {500}, {500}, true},
        {"gold short", EAchCond::Gold, {500}, {499}, false},
        {"functional item found", EAchCond::FindFunc, {6003, 1}, {6003, 1}, true},
        {"another item found", EAchCond::FindFunc, {6003, 1}, {6001, 1}, false},
        {"map tank found", EAchCond::FindTank, {6, 1}, {6, 1}, true},
        {"weapon slots full", EAchCond::WeaponNum, {6}, {}, true},
        {"too few arguments", EAchCond::LvMap, {2, 30}, {2}, false},
        {"no arguments", EAchCond::Lv, {10}, {}, false},
        {"a row without arguments", EAchCond::Lv, {}, {10}, false},
        {"no check: survival on a map", EAchCond::LifeMap, {1, 1}, {1, 999}, false},
        {"no check: kills of one monster", EAchCond::KillIdNum, {1, 1}, {1, 999}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Starts each case from a clean state; otherwise row 1 and tank 7, passed in one case,
        // could still count as passed in the next.
        engine::Engine::ResetForTests();
        Load({Row(1, c.Cond, c.CondArgs, EAchRewardType::Tank, 7)});
        Mgr().CheckAch(c.Cond, false, c.Args);
        EXPECT_EQ(Mgr().IsPass(1), c.Passes);
        EXPECT_EQ(Mgr().IsUnlocked(EAchRewardType::Tank, 7), c.Passes);
        // The row is the sole one for its condition, so the pending list is empty exactly when it
        // has passed.
        EXPECT_EQ(Mgr().PendingIds(c.Cond).empty(), c.Passes);
    }
}

TEST_F(AchMgrTest, KillsAddToTheTotalOnceAndPassOnlyTheRowsReached) {
    Load({Row(1, EAchCond::KillNum, {100}, EAchRewardType::Weapon, 1011),
          Row(2, EAchCond::KillNum, {500}, EAchRewardType::Weapon, 1012)});
    Mgr().CheckAch(EAchCond::KillNum, false, {120});
    // The default of -1 in the next check tells a missing save apart from a stored number. The
    // total is saved during the check itself, even though the call did not ask for the passed set
    // to be written.
    EXPECT_EQ(Mgr().KillTotal(), 120);
    EXPECT_EQ(LmSaveMgr::Instance().LoadInt("KillTotal", -1), 120);
    EXPECT_TRUE(Mgr().IsPass(1));
    EXPECT_FALSE(Mgr().IsPass(2));
    EXPECT_EQ(Mgr().PendingIds(EAchCond::KillNum), (std::vector<int32_t>{2}));
    // 120 + 380 = 500, which just reaches the second row. A total added once per pending row would
    // have been 240 after the first check, when both rows were waiting.
    Mgr().CheckAch(EAchCond::KillNum, false, {380});
    EXPECT_EQ(Mgr().KillTotal(), 500);
    EXPECT_TRUE(Mgr().IsPass(2));
    // Nothing pending any more: the total stops growing.
    Mgr().CheckAch(EAchCond::KillNum, false, {1000});
    EXPECT_EQ(Mgr().KillTotal(), 500);
}

TEST_F(AchMgrTest, HealAndBoxTotalsAccumulateAcrossFightsAndRestarts) {
    Load({Row(1, EAchCond::Heal, {1000}, EAchRewardType::Item, 3002),
          Row(2, EAchCond::Box, {3}, EAchRewardType::Map, 2)});
    // Neither amount reaches its row alone. After the restart 600 + 400 = 1000 and 2 + 1 = 3 meet
    // the limits exactly, so losing the saved totals would leave both rows unpassed.
    Mgr().CheckAch(EAchCond::Heal, false, {600});
    Mgr().CheckAch(EAchCond::Box, false, {2});
    Mgr().Init();  // the next start reads the totals back
    EXPECT_EQ(Mgr().HealTotal(), 600);
    EXPECT_EQ(Mgr().OpenBoxTotal(), 2);
    Mgr().CheckAch(EAchCond::Heal, false, {400});
    Mgr().CheckAch(EAchCond::Box, false, {1});
    EXPECT_TRUE(Mgr().IsUnlocked(EAchRewardType::Item, 3002));
    EXPECT_TRUE(Mgr().IsUnlocked(EAchRewardType::Map, 2));
}

TEST_F(AchMgrTest, AGoldRowPaysOnceAndUnlocksTheWeaponOfItsFirstArgument) {
    // For a gold row the reward is the amount, 3000, and the weapon to unlock is taken from the
    // first condition argument, 1015. The check passes true, so the passed set is already saved
    // when the restart below reads it.
    Load({Row(6, EAchCond::LvMap, {1015, 35}, EAchRewardType::Gold, 3000)});
    Mgr().CheckAch(EAchCond::LvMap, true, {1015, 40});
    EXPECT_EQ(BagMgr::Instance().GetItemNum(BagMgr::GoldId), 3000);
    EXPECT_TRUE(Mgr().IsUnlocked(EAchRewardType::Weapon, 1015));
    // A restart applies the grant again without paying.
    BagMgr::Instance().Init();
    Mgr().Init();
    EXPECT_EQ(BagMgr::Instance().GetItemNum(BagMgr::GoldId), 3000);
    EXPECT_TRUE(Mgr().IsPass(6));
    EXPECT_TRUE(Mgr().IsUnlocked(EAchRewardType::Weapon, 1015));
    EXPECT_TRUE(Mgr().PendingIds(EAchCond::LvMap).empty());
}

TEST_F(AchMgrTest, EachRewardTypeUnlocksIntoItsOwnSetAndSurvivesARestart) {
    // The six rows share one condition and limit, so a single check passes them together and each
    // grants a different type of reward.
    Load({Row(1, EAchCond::Lv, {1}, EAchRewardType::Tank, 5), Row(2, EAchCond::Lv, {1}, EAchRewardType::Weapon, 1002),
          Row(3, EAchCond::Lv, {1}, EAchRewardType::Item, 3002), Row(4, EAchCond::Lv, {1}, EAchRewardType::Map, 3),
          Row(5, EAchCond::Lv, {1}, EAchRewardType::PowerUp, 11), Row(6, EAchCond::Lv, {1}, EAchRewardType::Func, 6003)});
    Mgr().CheckAch(EAchCond::Lv, false, {1});
    // Pending rows are walked from the last to the first.
    EXPECT_EQ(PassedForEnd(), (std::vector<int32_t>{6, 5, 4, 3, 2, 1}));
    // The check above did not ask for a write, so without this call the restart would not find the
    // passed rows.
    Mgr().SavePass();
    Mgr().Init();
    EXPECT_TRUE(Mgr().IsUnlocked(EAchRewardType::Tank, 5));
    EXPECT_TRUE(Mgr().IsUnlocked(EAchRewardType::Weapon, 1002));
    EXPECT_TRUE(Mgr().IsUnlocked(EAchRewardType::Item, 3002));
    EXPECT_TRUE(Mgr().IsUnlocked(EAchRewardType::Map, 3));
    EXPECT_TRUE(Mgr().IsUnlocked(EAchRewardType::PowerUp, 11));
    EXPECT_TRUE(Mgr().IsUnlocked(EAchRewardType::Func, 6003));
    // The restart grants the rewards again but does not list the rows as newly passed.
    EXPECT_TRUE(Mgr().PassAchSetForEnd.empty());
}

TEST_F(AchMgrTest, ThePassedSetIsWrittenAtOnceOnlyWhenAsked) {
    Load({Row(1, EAchCond::WeaponNum, {}, EAchRewardType::Weapon, 1002),
          Row(2, EAchCond::FindTank, {6, 1}, EAchRewardType::Tank, 6)});
    Mgr().CheckAch(EAchCond::WeaponNum, false);
    EXPECT_EQ(LmSaveMgr::Instance().LoadString("Ach", ""), "");  // lost if the app closes now
    Mgr().CheckAch(EAchCond::FindTank, true, {6, 1});
    EXPECT_EQ(LmSaveMgr::Instance().LoadString("Ach", ""), "[1,2]");
    // Overwriting the saved text shows whether the next SavePass writes: [1,2] means it did, and
    // [2] left in place means it had nothing to write.
    LmSaveMgr::Instance().SaveString("Ach", "[2]");
    Mgr().SavePass();  // still owed: WeaponNum passed without a write of its own
    EXPECT_EQ(LmSaveMgr::Instance().LoadString("Ach", ""), "[1,2]");
    LmSaveMgr::Instance().SaveString("Ach", "[2]");
    Mgr().SavePass();  // nothing new since
    EXPECT_EQ(LmSaveMgr::Instance().LoadString("Ach", ""), "[2]");
}

TEST_F(AchMgrTest, PickupTotalsAndUnlocksComeFromTheFightsCounts) {
    Load({Row(1, EAchCond::PickUp, {4003, 5}, EAchRewardType::Item, 3002),
          Row(2, EAchCond::PickUp, {4009, 1}, EAchRewardType::Item, 3001)});
    // The counts are added to the running totals, so 3 and then 2 give the 5 that row 1 needs. The
    // check takes no arguments because it reads these totals, and an id absent from them, such as
    // 4009, does not pass.
    Mgr().UpdatePickUpTotal({{4003, 3}, {4002, 10}});
    Mgr().CheckAch(EAchCond::PickUp, false);
    EXPECT_FALSE(Mgr().IsPass(1));
    EXPECT_FALSE(Mgr().IsPass(2));  // never picked up
    Mgr().UpdatePickUpTotal({{4003, 2}});
    Mgr().CheckAch(EAchCond::PickUp, false);
    EXPECT_TRUE(Mgr().IsPass(1));
    EXPECT_EQ(LmSaveMgr::Instance().LoadString("PickUpTotal", ""), R"({"4002":10,"4003":5})");

    // 4001 is unlocked from the start, so nothing is written. In the next call 4005 is new, while
    // 4006 has a count of 0 and stays locked. The write happens without SavePass.
    Mgr().UnlockPickUp({{4001, 1}});
    EXPECT_EQ(LmSaveMgr::Instance().LoadString("UnlockedPickUps", ""), "");  // nothing new
    Mgr().UnlockPickUp({{4005, 2}, {4006, 0}});
    EXPECT_EQ(LmSaveMgr::Instance().LoadString("UnlockedPickUps", ""), "[4001,4005]");
    Mgr().Init();
    EXPECT_TRUE(Mgr().IsUnlocked(EAchRewardType::PickUp, 4005));
    EXPECT_FALSE(Mgr().IsUnlocked(EAchRewardType::PickUp, 4006));
}

TEST_F(AchMgrTest, TheTankChecksReadTheLoadoutTheFightSupplies) {
    Load({Row(1, EAchCond::EvoNum, {1}, EAchRewardType::Tank, 5), Row(2, EAchCond::EvoNum, {2}, EAchRewardType::Tank, 6),
          Row(3, EAchCond::LvWeapon, {1002, 8}, EAchRewardType::Weapon, 1015),
          Row(4, EAchCond::LvItem, {3005, 5}, EAchRewardType::Item, 3013)});
    // Outside a fight nothing can pass.
    Mgr().CheckAch(EAchCond::EvoNum, false);
    EXPECT_FALSE(Mgr().IsPass(1));

    AchTankLoadout loadout;
    loadout.WeaponLv = {{2000, 1}, {2001, 1}, {1002, 7}};
    loadout.ItemLv = {{3005, 5}};
    // The source captures the loadout by reference and is asked again at a later check, so raising
    // weapon 1002 to level 8 below is seen without setting the source again.
    Mgr().SetLoadoutSource([&] { return std::optional<AchTankLoadout>(loadout); });
    Mgr().CheckAch(EAchCond::EvoNum, false);
    Mgr().CheckAch(EAchCond::LvWeapon, false);
    Mgr().CheckAch(EAchCond::LvItem, false);
    // The evolved count for this loadout is 1, from 2001 alone, so the row asking for 1 passes and
    // the row asking for 2 does not.
    EXPECT_TRUE(Mgr().IsPass(1));   // 2001 counts
    EXPECT_FALSE(Mgr().IsPass(2));  // 2000 does not
    EXPECT_FALSE(Mgr().IsPass(3));  // level 7 of 8
    EXPECT_TRUE(Mgr().IsPass(4));
    loadout.WeaponLv[1002] = 8;
    Mgr().CheckAch(EAchCond::LvWeapon, false);
    EXPECT_TRUE(Mgr().IsPass(3));
}

TEST_F(AchMgrTest, RowsThatCannotGrantAreLoggedOnceAndIgnored) {
    Load({Row(1, EAchCond::Lv, {1}, EAchRewardType::PickUp, 4005),
          Row(2, EAchCond::Lv, {1}, static_cast<EAchRewardType>(42), 7), Row(3, EAchCond::Lv, {1}, EAchRewardType::Tank, 7)});
    // The bad rows are reported while loading and never become pending, so the check further down
    // cannot pass them or log them again. The count of 2 after it confirms this.
    EXPECT_EQ(engine::Log::CountContaining("achievement 1: reward type 3"), 1);
    EXPECT_EQ(engine::Log::CountContaining("achievement 2: reward type 42"), 1);
    EXPECT_EQ(Mgr().PendingIds(EAchCond::Lv), (std::vector<int32_t>{3}));
    Mgr().CheckAch(EAchCond::Lv, true, {99});
    EXPECT_FALSE(Mgr().IsPass(1));
    EXPECT_FALSE(Mgr().IsPass(2));
    EXPECT_FALSE(Mgr().IsUnlocked(EAchRewardType::PickUp, 4005));
    EXPECT_EQ(engine::Log::CountContaining("reward type"), 2);
    // Even a save that lists them passed grants nothing.
    LmSaveMgr::Instance().SaveString("Ach", "[1,3]");
    engine::Log::ClearCaptured();
    Mgr().Init();
    EXPECT_FALSE(Mgr().IsUnlocked(EAchRewardType::PickUp, 4005));
    EXPECT_TRUE(Mgr().IsUnlocked(EAchRewardType::Tank, 7));
}

}  // namespace
