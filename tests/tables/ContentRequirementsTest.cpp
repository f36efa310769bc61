// What the first content set promises the rest of the game: the ids every system expects,
// the variety of levels, waves and events, and the unlock paths.
#include <gtest/gtest.h>

#include <set>

#include "RealContent.h"

namespace cfgtool {
namespace {

using namespace cfgs;

// Holds the real content to the ids, counts and links that other code relies on, beyond the
// internal consistency that the content check covers. The files are decoded once, on first use,
// and the tests share the resulting tables as read-only data. Where a lookup returns a pointer
// that is used afterwards, a fatal assertion comes first, so a missing row ends the test instead
// of crashing it.
const Tables& Content() {
    static const Tables tables = ContentCodec::Decode(RealContent::Files());
    return tables;
}

TEST(ContentRequirementsTest, EveryWeaponClassHasItsRowsAndLinks) {
    // The ids have gaps: 1017 to 1019 are left out on purpose of the list, which holds 32 ids in
    // all.
    std::vector<int> ids;
    for (int id = 1001; id <= 1016; ++id) ids.push_back(id);
    ids.push_back(1020);
    ids.push_back(1021);
    for (int id = 2001; id <= 2014; ++id) ids.push_back(id);
    for (int id : ids) {
        const Weapon* w = Content().TbWeapon.Find(id);
        ASSERT_NE(w, nullptr) << id;
        EXPECT_NE(Content().TbWeaponAttr.Get(id, w->MaxLv), nullptr) << id;
    }
    // Evolved ids lie 1000 above their base, so 1001 leads to 2001 and 1012 to 2012. The last two,
    // 2013 and 2014, are each reached from a pair of weapons instead.
    for (int id = 1001; id <= 1012; ++id) EXPECT_EQ(Content().TbWeapon.Get(id).Evo, id + 1000);
    EXPECT_EQ(Content().TbWeapon.Get(2013).UnionBefore, (std::vector<int32_t>{1013, 1014}));
    EXPECT_EQ(Content().TbWeapon.Get(2014).UnionBefore, (std::vector<int32_t>{1015, 1016}));
}

TEST(ContentRequirementsTest, AccessoriesPickupsTanksAndFunctionalItems) {
    EXPECT_GE(Content().TbItem.DataList().size(), 12u);
    for (const Item& item : Content().TbItem.DataList()) EXPECT_GE(item.Id, 3001);
    // Both directions are checked: 4011 must be absent, and the other ids from 4001 to 4012 must
    // be present.
    for (int id = 4001; id <= 4012; ++id) EXPECT_EQ(Content().TbPickup.Find(id) != nullptr, id != 4011) << id;
    EXPECT_GE(Content().TbTank.DataList().size(), 6u);
    for (const Tank& t : Content().TbTank.DataList()) EXPECT_EQ(t.Unlocked, t.Id <= 4) << t.Id;
    EXPECT_EQ(Content().TbBook.Get(6003).Type, EAchRewardType::Func);
    EXPECT_GE(Content().TbPowerUp.DataList().size(), 10u);
}

TEST(ContentRequirementsTest, MonstersIncludeTheSpecialKindsElitesAndBosses) {
    EXPECT_GE(Content().TbMonster.DataList().size(), 20u);
    EXPECT_NE(Content().TbMonster.Get(1050, 1), nullptr);
    const Monster* shooter = Content().TbMonster.Get(1089, 1);
    ASSERT_NE(shooter, nullptr);
    ASSERT_TRUE(shooter->Bullet.has_value());
    EXPECT_EQ(shooter->Bullet->Id, 4001);
    size_t elites = 0, bosses = 0;
    for (const Wave& w : Content().TbWave.DataList()) {
        elites += w.Elite.size();
        bosses += w.Boss.size();
        for (const BossData& b : w.Boss) EXPECT_GE(b.SlotList.size(), 5u);
    }
    EXPECT_GT(elites, 0u);
    EXPECT_GT(bosses, 0u);
}

TEST(ContentRequirementsTest, LevelsLastFifteenMinutesWithAWaveAboutEveryMinute) {
    ASSERT_GE(Content().TbLevel.DataList().size(), 3u);
    std::set<ELevelSpawnType> layouts;
    std::set<ESpawnType> formations;
    for (const Level& level : Content().TbLevel.DataList()) {
        EXPECT_EQ(level.Time, 1800) << level.Id;
        layouts.insert(level.SpawnType);
        int previous = 0, bossWaves = 0;
        // Ids run from 1 without a gap until a wave whose Time is 0 or less. That last wave is
        // counted for bosses and formations before the break, but has no interval to check.
        for (int id = 1;; ++id) {
            const Wave* w = Content().TbWave.Get(level.Id, id);
            ASSERT_NE(w, nullptr) << level.Id << "/" << id;
            if (!w->Boss.empty()) ++bossWaves;
            for (const MapEvent& e : w->EventList) formations.insert(e.SpawnType);
            if (w->Time <= 0) break;
            // Time counts from the start of the level, so the difference is the wave's length.
            // With the previous one at 120, a Time from 210 to 270 passes.
            EXPECT_NEAR(w->Time - previous, 120, 30) << "level " << level.Id << " wave " << id;
            previous = w->Time;
        }
        EXPECT_GE(bossWaves, 3) << level.Id;
        EXPECT_FALSE(level.MapItems.empty()) << level.Id;
    }
    EXPECT_EQ(layouts.size(), 2u);
    // The set drops repeats, so equal sizes mean that each formation in the enum occurs in some
    // level.
    EXPECT_EQ(formations.size(), CfgEnumMembers<ESpawnType>::Items.size());
}

TEST(ContentRequirementsTest, AchievementsUseEveryCheckedConditionAndReward) {
    EXPECT_GE(Content().TbAch.DataList().size(), 40u);
    std::set<EAchCond> conds;
    std::set<EAchRewardType> rewards;
    for (const Ach& a : Content().TbAch.DataList()) {
        conds.insert(a.Cond);
        rewards.insert(a.RewardType);
    }
    // A set's count is 0 or 1, so this demands that LifeMap and KillIdNum stay unused and that the
    // other conditions occur.
    for (const auto& [cond, name] : CfgEnumMembers<EAchCond>::Items)
        EXPECT_EQ(conds.count(cond), cond == EAchCond::LifeMap || cond == EAchCond::KillIdNum ? 0u : 1u) << name;
    for (const auto& [type, name] : CfgEnumMembers<EAchRewardType>::Items)
        EXPECT_EQ(rewards.count(type), type == EAchRewardType::PickUp ? 0u : 1u) << name;
}

TEST(ContentRequirementsTest, TheNamedStringsAndTheGlobalRowExist) {
    EXPECT_NE(Content().TbI18NStr.Get("通关解锁提示").Zh.find("#0"), std::string::npos);
    EXPECT_NE(Content().TbI18NStr.Get("强化解锁提示").Zh.find("#0"), std::string::npos);
    EXPECT_FALSE(Content().TbI18NStr.Get("引导解锁提示").Zh.empty());
    EXPECT_GT(Content().TbGlobal.Get(1).BaseSpd, 0);
}

}  // namespace
}  // namespace cfgtool
