// What a run offers: the level-up pool at a fight's start and as the tank fills up, the
// level-up draw, the box pickups, the ready evolutions and the boss bounties. Sections:
// fixtures; fight start; level-up draw; pickups; pool upkeep and evolutions; bounties;
// the fight's entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/DumpRegistry.h"
#include "fight/FightFixture.h"
#include "fight/FightTestSupport.h"
#include "fight/ItemData.h"
#include "fight/RogueMgr.h"
#include "fight/pickups/PickupMgr.h"
#include "fight/weapons/WeaponCtrl.h"
#include "framework/save/LmSaveMgr.h"
#include "meta/AchMgr.h"
#include "tables/BossData.h"

using cfgs::EAttrKey;
using cfgs::ERewardSlot;

namespace {

using Ids = std::vector<int32_t>;

bool Has(const Ids& ids, int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// The three fields set here are the ones these tests vary between bounties; the rest of the row
// keeps its defaults.
cfgs::BossData Boss(std::vector<float> weights, int baseLv, std::vector<ERewardSlot> slots) {
    cfgs::BossData b;
    b.WeightList = std::move(weights);
    b.BaseLv = baseLv;
    b.SlotList = std::move(slots);
    return b;
}

// Five slots cover the largest bounty, so tests that only check the size do not run into a short
// slot list.
const std::vector<ERewardSlot> AnySlots(5, ERewardSlot::Any);

// ---- fixtures

// The game's own tables, a tank in code on level 1, weapons with the inventory base as
// their class. Weapons 1012, 1015, 1016, 1020, 1021 and every evolution but 2001, 2002 and
// 2013 have no class here.
class RogueMgrTest : public testing::Test {
protected:
    // The order matters: Start reads the level and tank rows, and building the pool leaves out
    // weapons without a class, so tables and classes come first.
    void SetUp() override {
        FixtureTables::LoadReal();
        fighttest::RegisterWeapons(
            {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1013, 1014, 2001, 2002, 2013});
        Start(1);
    }
    // A new fight with tank row `tankId` (tank 1 starts with weapon 1002).
    void Start(int tankId, int level = 1) {
        // The level and the new tank are in place before Init, which fills the pools from them. A
        // repeated call destroys the previous tank's node first, so one test can play several
        // fights in a row.
        if (tank) tank->GetNode()->Destroy();
        FightMgr::Instance().LevelCfg = &cfgs::LmCfgUtils::Tables().TbLevel.Get(level);
        tank = fighttest::MakeTank(fighttest::RealTank(tankId));
        Rogue().Init();
    }
    RogueMgr& Rogue() { return RogueMgr::Instance(); }
    Ids PoolIds() { return Rogue().LvUpPool().Ids(); }
    // AddWeapon mounts a weapon the tank lacks and raises one it has by a level, so repeating it
    // reaches the top. The id needs a registered class, or there is no weapon to ask for its
    // level.
    void LevelToMax(int id) {
        if (!tank->GetWeapon(id)) tank->AddWeapon(id);
        while (!tank->GetWeapon(id)->IsMaxLv()) tank->AddWeapon(id);
    }
    // Luck is an attribute in percent on top of the base luck, and UpdateAttr adds to it. With a
    // base of 1, going from luck 1 to 2 adds (2 - 1) * 100 = 100 points, and going on to 3 adds
    // another 100.
    void SetLuck(float luck) { tank->Data->UpdateAttr(EAttrKey::Luck, (luck - tank->Data->GetLuck()) * 100); }
    // Keyed by id, so a test can check a weight whatever its place in the pool. Reading an id that
    // is not in the pool gives 0.
    std::map<int32_t, float> PickupWeights() {
        std::map<int32_t, float> out;
        for (const auto& e : Rogue().PickupPool().Entries()) out[e.Id] = e.Weight;
        return out;
    }

    TankCtrl* tank = nullptr;
};

// Accessories only, with chosen weights, on a tank without weapons: for the draw itself.
class RogueDrawTest : public testing::Test {
protected:
    // weights[i] is the Rarity of accessory 3001 + i; maxLv the levels each has.
    void Build(const std::vector<int>& weights, int maxLv = 3) {
        std::vector<cfgs::Item> items;
        std::vector<cfgs::ItemAttr> attrs;
        for (size_t i = 0; i < weights.size(); ++i) {
            cfgs::Item item;
            item.Id = 3001 + static_cast<int>(i);
            item.MaxLv = maxLv;
            item.Rarity = weights[i];
            // A locked accessory would not enter the pool at the start of the fight, and the
            // weights under test would be missing.
            item.Unlocked = true;
            items.push_back(item);
            // One attribute row per level from 1 to maxLv, so the accessory has numbers at each
            // level it can reach.
            for (int lv = 1; lv <= maxLv; ++lv) {
                cfgs::ItemAttr a;
                a.Id = item.Id;
                a.Lv = lv;
                attrs.push_back(a);
            }
        }
        cfgs::Tank t = fighttest::PlainTank(100);
        t.Id = 1;
        cfgs::Global global;
        global.Id = 1;
        // At luck 1 a level-up offers exactly three ids, which Draw relies on.
        global.BaseLuck = 1;
        FixtureTables tables;
        tables.Set("tbglobal", std::vector<cfgs::Global>{global});
        tables.Set("tbitem", items).Set("tbitemattr", attrs).Set("tbtank", std::vector<cfgs::Tank>{t});
        tables.Load();
        // These tables have no level rows, so Init has to build the level-up pool without a level.
        FightMgr::Instance().LevelCfg = nullptr;
        // TankData keeps a reference to its row, so the tank is made from the loaded table and not
        // from the local t, which ends with this function.
        tank = fighttest::MakeTank(cfgs::LmCfgUtils::Tables().TbTank.Get(1));
        RogueMgr::Instance().Init();
    }
    // How often each id was offered, and how often first, over `draws` level-ups.
    void Draw(int draws) {
        // Nothing is chosen from an offer, so each round draws from the same pool and the counts
        // can be compared with the weights.
        for (int i = 0; i < draws; ++i) {
            Ids offer = RogueMgr::Instance().GetLvUpIdList();
            ASSERT_EQ(offer.size(), 3u);
            ASSERT_EQ(std::set<int32_t>(offer.begin(), offer.end()).size(), 3u) << "an id offered twice";
            // The first pick is counted apart because it alone follows the plain weights. Later
            // picks exclude the ids already taken, which shifts the shares of the others.
            first[offer[0]] += 1;
            for (int32_t id : offer) offered[id] += 1;
        }
    }

    TankCtrl* tank = nullptr;
    std::map<int32_t, int> first, offered;
};

// ---- fight start

TEST_F(RogueMgrTest, AFightStartsWithTheUnlockedBaseWeaponsAndAccessoriesInTableOrder) {
    // Weapons 1011, 1013 and 1014 have a class here but are locked, so the list of weapons ends at
    // 1010.
    Ids expected = {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010};
    for (int32_t id = 3001; id <= 3012; ++id) expected.push_back(id);
    EXPECT_EQ(PoolIds(), expected);

    const cfgs::Tables& t = cfgs::LmCfgUtils::Tables();
    int total = 0;
    for (const auto& e : Rogue().LvUpPool().Entries()) {
        // Ids below 3000 are looked up as weapons and the rest as accessories; in both tables the
        // Rarity is used directly as the draw weight.
        int rarity = e.Id < 3000 ? t.TbWeapon.Get(e.Id).Rarity : t.TbItem.Get(e.Id).Rarity;
        EXPECT_EQ(e.Weight, rarity) << e.Id;
        total += rarity;
    }
    EXPECT_EQ(Rogue().LvUpPool().TotalWeight(), total);
    EXPECT_TRUE(Rogue().ToEvoList().empty());
    EXPECT_EQ(Rogue().LeftRefreshTimes, 2);
}

TEST_F(RogueMgrTest, StartingWeaponsAndAchievementUnlocksEnterButNotLockedOrClasslessOnes) {
    // Achievements 1, 2 and 4 unlock weapons 1011 and 1012 and accessory 3015.
    LmSaveMgr::Instance().SaveString("Ach", "[1,2,4]");
    // The achievements must be loaded before Start, because the pool takes in unlocked ids when
    // Init builds it.
    AchMgr::Instance().Init();
    Start(6);  // starts with the locked weapon 1013

    Ids pool = PoolIds();
    EXPECT_TRUE(Has(pool, 1013));
    EXPECT_TRUE(Has(pool, 1011));
    EXPECT_TRUE(Has(pool, 3015));
    // No id without a class: choosing it would mount nothing (which ids have one depends
    // on what this test process registered).
    for (int32_t id : pool)
        if (id < 3000) { EXPECT_TRUE(engine::ComponentRegistry::Find(WeaponCtrl::ClassNameOf(id))) << id; }
    EXPECT_FALSE(Has(pool, 1014)) << "locked";
    EXPECT_FALSE(Has(pool, 3013)) << "locked";
    EXPECT_FALSE(Has(pool, 2001)) << "evolutions never enter at the start";
}

TEST_F(RogueMgrTest, ANewFightForgetsTheLastOneButTakesTheSavedPlayerFlag) {
    LevelToMax(1002);
    tank->AddItem(3002);  // 1002 at its top with its accessory: evolution 2002 ready
    ASSERT_EQ(Rogue().ToEvoList(), Ids{2002});
    ASSERT_FALSE(Has(PoolIds(), 1002));
    // Changed from its starting value of 2, so that the check after Start shows a real reset.
    Rogue().LeftRefreshTimes = 0;
    EXPECT_FALSE(Rogue().IsOldPlayer);
    // Saved after this fight's Init has run, so the flag is picked up only by the next Start.
    LmSaveMgr::Instance().SaveBool("IsOldPlayer", true);

    Start(1);
    EXPECT_EQ(PoolIds().front(), 1001);
    EXPECT_TRUE(Has(PoolIds(), 1002));
    EXPECT_TRUE(Rogue().ToEvoList().empty());
    EXPECT_EQ(Rogue().LeftRefreshTimes, 2);
    EXPECT_TRUE(Rogue().IsOldPlayer);
}

// ---- level-up draw

TEST_F(RogueMgrTest, AtLuckOneALevelUpOffersThreeDistinctIdsOfThePoolAndLeavesItAsItWas) {
    Ids before = PoolIds();
    for (int i = 0; i < 300; ++i) {
        Ids offer = Rogue().GetLvUpIdList();
        ASSERT_EQ(offer.size(), 3u);
        ASSERT_EQ(std::set<int32_t>(offer.begin(), offer.end()).size(), 3u);
        for (int32_t id : offer) ASSERT_TRUE(Has(before, id)) << id;
    }
    // The comparison covers the order as well as the ids: draws walk the pool in order, so a
    // reshuffled pool would change later results.
    EXPECT_EQ(PoolIds(), before);
}

TEST_F(RogueMgrTest, AtLuckTwoAboutHalfTheLevelUpsOfferFour) {
    SetLuck(2);
    int four = 0;
    for (int i = 0; i < 1000; ++i) {
        size_t n = Rogue().GetLvUpIdList().size();
        ASSERT_TRUE(n == 3 || n == 4) << n;
        four += n == 4;
    }
    // About 500 are expected with a standard deviation near 16, so the bounds lie some five
    // deviations away and chance alone hardly ever breaks them.
    EXPECT_GT(four, 420);
    EXPECT_LT(four, 580);
}

TEST_F(RogueMgrTest, APoolNoLargerThanTheOfferIsOfferedWholeInPoolOrder) {
    SetLuck(2);  // four choices half of the time
    // PoolIds returns a copy, so removing from the pool inside the loop does not disturb the
    // iteration.
    for (int32_t id : PoolIds())
        if (id != 1005 && id != 3001 && id != 1009) Rogue().RemoveFromPool(id);
    // Three ids are left, which is no more than either offer size, so the result must be the same
    // whether luck asks for three or four. The repeats make both sizes come up.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Rogue().GetLvUpIdList(), (Ids{1005, 1009, 3001}));

    for (int32_t id : PoolIds()) Rogue().RemoveFromPool(id);
    EXPECT_EQ(Rogue().LvUpPool().TotalWeight(), 0);
    EXPECT_TRUE(Rogue().GetLvUpIdList().empty());
}

TEST_F(RogueDrawTest, TheDrawFollowsTheWeightsAndNeverOffersAWeightlessId) {
    // The weights add up to 100, so each reads as a percentage: 3005 has 96, four others have 1
    // each and 3006 has none.
    Build({1, 1, 1, 1, 96, 0});
    Draw(1000);
    EXPECT_GT(first[3005], 920);  // 96 % expected
    // To miss 3005 altogether, all three picks must land among the four light ids: 4/100 * 3/99 *
    // 2/98, or about 1 in 40,000.
    EXPECT_GT(offered[3005], 990);
    // Asks count and not offered[3006], which would itself create the entry.
    EXPECT_EQ(offered.count(3006), 0u);
    for (int32_t id : {3001, 3002, 3003, 3004}) EXPECT_GT(offered[id], 250) << id;  // about half each
}

TEST_F(RogueDrawTest, WithTooFewWeightedIdsTheDrawStopsAndOffersThose) {
    // Five ids are more than the three on offer, so the pool is not simply handed over whole. Once
    // 3002 and 3005 are taken the remaining weight is 0, and the third pick has nothing to land
    // on.
    Build({0, 5, 0, 0, 7});
    EXPECT_EQ(RogueMgr::Instance().GetLvUpIdList(), (Ids{3002, 3005}));
}

TEST_F(RogueDrawTest, AnAccessoryThatArrivesAtItsTopLevelIsNotOffered) {
    // With a single level per accessory, the first AddItem already puts 3002 at its top, so it has
    // to leave the pool at once.
    Build({1, 1, 1, 1}, 1);
    tank->AddItem(3002);
    EXPECT_EQ(RogueMgr::Instance().LvUpPool().Ids(), (Ids{3001, 3003, 3004}));
}

// ---- pickups

TEST_F(RogueMgrTest, BoxPickupsJoinAsTheTankReachesTheirLevelWeighedByLuckWhereTheySaySo) {
    // Level 1 lists 4002, 4003, 4009, 4010, 4008, 4006, 4012 (levels 1, 1, 2, 1, 3, 5, 3).
    EXPECT_EQ(Rogue().PickupPool().Ids(), (Ids{4002, 4003, 4010}));
    // Luck is set before the level-up because the weights are worked out when the pool is updated
    // for the new level.
    SetLuck(2);
    // 16 with the 25 % experience bonus is 20, exactly the 5 and 15 needed for levels 2 and 3.
    tank->Data->AddExp(16);  // to level 3
    ASSERT_EQ(tank->Data->Lv, 3);
    // 4009 arrives later than 4010 but stands before it: the pool follows the order of the level's
    // list, not the order of arrival.
    EXPECT_EQ(Rogue().PickupPool().Ids(), (Ids{4002, 4003, 4009, 4010, 4008, 4012}));
    auto w = PickupWeights();
    EXPECT_FLOAT_EQ(w[4002], 40);   // without luck
    EXPECT_FLOAT_EQ(w[4008], 10);   // 5 x luck 2
    EXPECT_FLOAT_EQ(w[4012], 8);    // 4 x luck 2
    EXPECT_FLOAT_EQ(Rogue().PickupPool().TotalWeight(), 40 + 20 + 8 + 18 + 10 + 8);

    // 48 with the bonus is 60, exactly the 25 and 35 needed for levels 4 and 5. Level 5 admits
    // 4006, the last of the seven.
    tank->Data->AddExp(48);  // to level 5: the pool is complete
    ASSERT_EQ(tank->Data->Lv, 5);
    EXPECT_EQ(Rogue().PickupPool().Count(), 7);
    SetLuck(3);  // a complete pool is not weighed again
    EXPECT_FLOAT_EQ(PickupWeights()[4006], 8);
}

TEST_F(RogueMgrTest, ABoxDrawsPickupsByWeight) {
    std::map<int32_t, int> drawn;
    // The weights add up to 78 and 3900 is 50 times that, so the expected counts are 50 times each
    // weight: 2000, 1000 and 900.
    for (int i = 0; i < 3900; ++i) drawn[Rogue().GetPickupId()] += 1;
    // Pool 4002, 4003, 4010 weighing 40, 20, 18.
    EXPECT_EQ(drawn.size(), 3u);
    EXPECT_NEAR(drawn[4002], 2000, 150);
    EXPECT_NEAR(drawn[4003], 1000, 120);
    EXPECT_NEAR(drawn[4010], 900, 120);
}

TEST_F(RogueMgrTest, ALevelWithoutPickupsGivesBoxesNothing) {
    // The level is changed as a copy, which leaves the table row as it was loaded.
    cfgs::Level bare = cfgs::LmCfgUtils::Tables().TbLevel.Get(1);
    bare.PickupList.clear();
    FightMgr::Instance().LevelCfg = &bare;
    Rogue().Init();
    // 0 stands for no pickup; an empty pool must give it and not fail.
    EXPECT_EQ(Rogue().GetPickupId(), 0);
}

TEST_F(RogueMgrTest, AnotherFightOnAnotherLevelWeighsThatLevelsPickupsFromTheStart) {
    // 1250 experience with the bonus, which reaches level 16, far beyond the level 5 that the last
    // pickup asks for.
    tank->Data->AddExp(1000);
    ASSERT_EQ(Rogue().PickupPool().Count(), 7);  // every pickup of level 1
    // Another level listing as many pickups, some of them on level 1 too.
    cfgs::Level other = cfgs::LmCfgUtils::Tables().TbLevel.Get(1);
    // Seven entries again, so an equal count must not pass the old full pool off as complete for
    // this level.
    other.PickupList = {4004, 4007, 4002, 4006, 4008, 4009, 4003};
    tank->GetNode()->Destroy();
    // Start would put the table's level back, so its steps are repeated here with the changed one.
    // The new tank is on level 1, which admits only 4002 and 4003.
    tank = fighttest::MakeTank(fighttest::RealTank(1));
    FightMgr::Instance().LevelCfg = &other;
    Rogue().Init();
    EXPECT_EQ(Rogue().PickupPool().Ids(), (Ids{4002, 4003}));
}

// ---- pool upkeep and evolutions

TEST_F(RogueMgrTest, AWeaponAtItsTopLevelIsNeverOfferedAgain) {
    LevelToMax(1002);
    EXPECT_FALSE(Has(PoolIds(), 1002));
    for (int i = 0; i < 200; ++i) ASSERT_FALSE(Has(Rogue().GetLvUpIdList(), 1002));
}

TEST_F(RogueMgrTest, AFullTankIsOfferedNoNewWeaponUntilAUnionFreesASlot) {
    // With the starting weapon 1002 these make five, one short of full, so weapons the tank does
    // not hold are still offered.
    for (int32_t id : {1001, 1003, 1004, 1013}) tank->AddWeapon(id);
    ASSERT_FALSE(tank->IsFull());
    EXPECT_TRUE(Has(PoolIds(), 1007));
    tank->AddWeapon(1014);  // the sixth
    ASSERT_TRUE(tank->IsFull());
    Ids pool = PoolIds();
    for (int32_t id : pool) {
        if (id < 2000) {
            EXPECT_TRUE(tank->GetWeapon(id)) << id << " offered to a full tank";
        }
    }
    // A full tank can still level what it holds, so its own weapons below the top stay in the
    // pool.
    for (int32_t id : {1001, 1002, 1003, 1004}) EXPECT_TRUE(Has(pool, id)) << id;
    EXPECT_TRUE(Has(pool, 3001));

    LevelToMax(1013);
    LevelToMax(1014);
    // Six weapons less the two parts plus the union make five, which opens a slot and brings the
    // unheld base weapons back.
    tank->EvoWeapon(2013);  // retires both: five active weapons
    ASSERT_FALSE(tank->IsFull());
    pool = PoolIds();
    for (int32_t id : {1005, 1006, 1007, 1008, 1009, 1010}) EXPECT_TRUE(Has(pool, id)) << id;
    EXPECT_TRUE(Has(pool, 2013)) << "the evolved weapon can be levelled";
    EXPECT_FALSE(Has(pool, 1013));
    EXPECT_FALSE(Has(pool, 1014));
}

TEST_F(RogueMgrTest, SixAccessoriesCloseTheDoorToTheOthersAndATopLevelOneLeaves) {
    for (int32_t id = 3001; id <= 3006; ++id) tank->AddItem(id);
    Ids items;
    for (int32_t id : PoolIds())
        if (id > 3000) items.push_back(id);
    // Six is the limit for accessories: 3007 to 3012 were in the pool at the start and are gone,
    // while the six held remain to be levelled.
    EXPECT_EQ(items, (Ids{3001, 3002, 3003, 3004, 3005, 3006}));
    tank->AddItem(3003);  // two levels: now at its top
    EXPECT_FALSE(Has(PoolIds(), 3003));
    EXPECT_TRUE(Has(PoolIds(), 3004));
}

TEST_F(RogueMgrTest, ANewAccessoryReadiesTheEvolutionItCompletes) {
    LevelToMax(1001);
    // Mounted but not at its top, so that adding accessory 3003 below tests the level condition
    // and not a missing weapon.
    tank->AddWeapon(1003);  // below its top level
    LevelToMax(1013);
    LevelToMax(1014);
    tank->AddItem(3003);  // its weapon is not at the top: nothing
    tank->AddItem(3001);  // 1001 at the top: 2001
    tank->AddItem(3013);  // 1013 and 1014 at the top: their union 2013
    // The list keeps the order in which the evolutions became ready.
    EXPECT_EQ(Rogue().ToEvoList(), (Ids{2001, 2013}));
}

TEST_F(RogueMgrTest, TheEvolutionListHoldsEachIdOnceAndOnlyWhatCanStillBeGiven) {
    // An evolution without a class would retire its parts for nothing; ids 2001 and 2003
    // count only while their classes are registered in this test process.
    auto registered = [](int32_t id) { return engine::ComponentRegistry::Find(WeaponCtrl::ClassNameOf(id)) != nullptr; };
    // Added twice on purpose: the second call must leave the list unchanged.
    Rogue().AddToEvoList(2001);
    Rogue().AddToEvoList(2001);
    Rogue().AddToEvoList(2003);
    LevelToMax(1002);
    tank->EvoWeapon(2002);
    Rogue().AddToEvoList(2002);  // already mounted
    Ids expected;
    for (int32_t id : {2001, 2003})
        if (registered(id)) expected.push_back(id);
    EXPECT_EQ(Rogue().ToEvoList(), expected);
}

// ---- bounties

TEST_F(RogueMgrTest, ANewPlayersBountiesFollowTheScheduleThenThePlayerIsOldForGood) {
    std::vector<size_t> sizes;
    // The zero weights rule out a size by chance, so the sizes come from the schedule for new
    // players: 1, 1, 3, 1, 1, 5. The sixth bounty ends it and saves the flag.
    for (int i = 0; i < 6; ++i) sizes.push_back(Rogue().GetWantedIdList(Boss({0, 0, 0}, 1, AnySlots)).size());
    EXPECT_EQ(sizes, (std::vector<size_t>{1, 1, 3, 1, 1, 5}));
    EXPECT_TRUE(Rogue().IsOldPlayer);
    EXPECT_TRUE(LmSaveMgr::Instance().LoadBool("IsOldPlayer", false));

    Start(1);
    EXPECT_TRUE(Rogue().IsOldPlayer);
    // Five is the size for base level 3. If the schedule were still running, this first bounty of
    // the fight would give one.
    EXPECT_EQ(Rogue().GetWantedIdList(Boss({0, 0, 0}, 3, AnySlots)).size(), 5u);  // by BaseLv now
}

TEST_F(RogueMgrTest, ANewPlayersScheduleStartsOverInEachFight) {
    // Four of the six steps, so the schedule is cut off before it could make the player an old
    // one.
    for (int i = 0; i < 4; ++i) Rogue().GetWantedIdList(Boss({}, 1, AnySlots));
    EXPECT_EQ(Rogue().NewPlayerWantedCount(), 4);
    Start(1);
    EXPECT_FALSE(Rogue().IsOldPlayer);
    // Base level 3 would give an old player five rewards, so the sizes 1, 1 and 3 can only come
    // from the schedule restarting at its first step.
    EXPECT_EQ(Rogue().GetWantedIdList(Boss({}, 3, AnySlots)).size(), 1u);
    EXPECT_EQ(Rogue().GetWantedIdList(Boss({}, 3, AnySlots)).size(), 1u);
    EXPECT_EQ(Rogue().GetWantedIdList(Boss({}, 3, AnySlots)).size(), 3u);
}

TEST_F(RogueMgrTest, AnOldPlayersBountySizeComesFromTheChancesThenTheBossLevel) {
    LmSaveMgr::Instance().SaveBool("IsOldPlayer", true);
    Start(1);
    // The weights are percent chances for five, three and one rewards, in that order. If none
    // hits, base level 2 gives three, 3 gives five and 7 gives one. A missing weight counts as no
    // chance.
    struct Case {
        std::vector<float> weights;
        int baseLv;
        size_t count;
    };
    // 101 % at luck 1 always hits: a draw from [0, 100] is below 101.
    const Case cases[] = {
        {{101, 0, 0}, 1, 5}, {{0, 101, 0}, 1, 3}, {{0, 0, 101}, 3, 1}, {{0, 0, 0}, 2, 3},
        {{0, 0, 0}, 3, 5},   {{0, 0, 0}, 7, 1},   {{}, 2, 3},          {{0, 101}, 1, 3},
    };
    // The bounties share one fight and level up its weapon as they go. The size is not affected,
    // as a slot with nothing left to level still pays gold.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "base level " << c.baseLv << ", " << c.weights.size() << " weights");
        EXPECT_EQ(Rogue().GetWantedIdList(Boss(c.weights, c.baseLv, AnySlots)).size(), c.count);
    }
}

TEST_F(RogueMgrTest, AnEvoSlotEvolvesTheOldestReadyWeapon) {
    LevelToMax(1002);
    LevelToMax(1001);
    tank->AddItem(3002);
    tank->AddItem(3001);
    // 3002 was added first, so 2002 is older than 2001 although its id is higher; a list sorted by
    // id would fail here.
    ASSERT_EQ(Rogue().ToEvoList(), (Ids{2002, 2001}));

    EXPECT_EQ(Rogue().GetWantedIdList(Boss({}, 1, {ERewardSlot::Evo})), Ids{2002});  // a new player's first: 1
    ASSERT_NE(tank->GetWeapon(2002), nullptr);
    // The weapon that evolved stays on the tank but disabled, so GetWeapon still finds it.
    EXPECT_TRUE(tank->GetWeapon(1002)->Disabled());
    EXPECT_EQ(Rogue().ToEvoList(), Ids{2001});
    EXPECT_TRUE(Has(PoolIds(), 2002)) << "the evolved weapon can be levelled";
}

TEST_F(RogueMgrTest, AFiveRewardBountyWithNothingReadyLevelsFiveThingsOrPaysGold) {
    // Init reads the flag, so it is saved before Start; otherwise the first bounty would follow
    // the schedule and hold a single reward.
    LmSaveMgr::Instance().SaveBool("IsOldPlayer", true);
    Start(1);
    tank->AddItem(3003);  // two levels
    Ids rewards = Rogue().GetWantedIdList(
        Boss({101}, 1, {ERewardSlot::Evo, ERewardSlot::Any, ERewardSlot::Any, ERewardSlot::Weapon, ERewardSlot::Any}));
    ASSERT_EQ(rewards.size(), 5u);
    int golds = 0, levelled = 0;
    for (int32_t id : rewards) {
        if (id == RogueMgr::GoldCardId) {
            ++golds;
            continue;
        }
        // Bounties level only what the tank already holds, here its starting weapon and the one
        // accessory.
        EXPECT_TRUE(id == 1002 || id == 3003) << id;
        ++levelled;
    }
    // Both began at level 1, so the levels gained since then must equal the number of rewards that
    // were not gold.
    EXPECT_EQ(tank->GetWeapon(1002)->Lv() - 1 + tank->GetItem(3003)->Lv() - 1, levelled);
    EXPECT_EQ(PickupMgr::Instance().Gold(), 25 * golds);
}

TEST_F(RogueMgrTest, ASlotWithNothingToLevelPaysGold) {
    LmSaveMgr::Instance().SaveBool("IsOldPlayer", true);
    Start(1);
    LevelToMax(1002);
    // No weights and base level 2 give three rewards for two slots. The only weapon is at its top
    // and there is no accessory, so all three, the unlisted slot included, pay 25 gold each.
    Ids rewards = Rogue().GetWantedIdList(Boss({}, 2, {ERewardSlot::Evo, ERewardSlot::Weapon}));  // 3; short slot list
    EXPECT_EQ(rewards, (Ids{4002, 4002, 4002}));
    EXPECT_EQ(PickupMgr::Instance().Gold(), 75);
}

// ---- the fight's entry

class RogueFightTest : public fighttest::FightFixture {};

TEST_F(RogueFightTest, EnteringAFightStartsTheRunAndTheDumpShowsIt) {
    // A value Init has to overwrite: finding 2 after Enter shows that entering the fight started a
    // new run.
    RogueMgr::Instance().LeftRefreshTimes = 0;
    ASSERT_TRUE(Enter());
    EXPECT_EQ(RogueMgr::Instance().LeftRefreshTimes, 2);
    const engine::DumpRegistry::Provider* dump = engine::DumpRegistry::Find("RogueMgr");
    ASSERT_NE(dump, nullptr);
    // The provider is a function that builds the JSON when called, so the dump shows the state
    // after Enter.
    nlohmann::json j = (*dump)();
    EXPECT_EQ(j["leftRefreshTimes"], 2);
    EXPECT_TRUE(j["lvUpPool"].is_array());
    EXPECT_TRUE(j["pickupPool"].is_array());
    EXPECT_TRUE(j["toEvoList"].is_array());
}

}  // namespace
