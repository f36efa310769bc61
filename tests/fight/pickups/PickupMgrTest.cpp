// The pickup manager: the gem cap and its merge gem, gold with the gold bonus, the sweep
// around the tank, box pickups without a template, the horizontal strip, Clear and the
// creations it outlives, the dump.
#include <numeric>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "fight/pickups/PickupFixture.h"
#include "framework/events/LmDelegate.h"
#include "framework/events/LmEventMgr.h"

namespace pickuptest {
namespace {

using engine::Ref;
using engine::Vec3;

int ListedExp() {
    int sum = 0;
    for (const auto& gem : PickupMgr::Instance().ExpList()) sum += gem->Exp();
    return sum;
}

// Gems far from the tank (outside its zone), on a line.
Vec3 Far(int i) { return {3.0f + 0.001f * static_cast<float>(i), 0, 0}; }

TEST_F(PickupTest, The401stGemMergesTheOldestIntoThe400thAndKeepsEveryPoint) {
    Start();
    std::vector<Ref<PickupCtrl4001>> gems;
    for (int i = 0; i < PickupMgr::MaxExpCount; ++i) gems.push_back(Gem(Far(i), 1));
    ASSERT_EQ(Pickups().ExpCount(), 400);
    EXPECT_EQ(Pickups().Exp400().Get(), gems[399].Get());  // the cap starts at 400 gems
    EXPECT_EQ(gems[399]->Exp(), 1);

    Ref<PickupCtrl4001> newest = Gem(Far(400), 1);
    EXPECT_EQ(Pickups().ExpCount(), 400);
    EXPECT_EQ(Pickups().ExpList().size(), 400u);
    EXPECT_FALSE(OnMap(gems[0].Get()));  // back in its pool
    EXPECT_EQ(Pickups().ExpList().front().Get(), gems[1].Get());
    EXPECT_TRUE(OnMap(newest.Get()));
    EXPECT_EQ(Pickups().ExpList().back().Get(), newest.Get());  // the new gem lies where it fell
    EXPECT_EQ(gems[399]->Exp(), 2);
    EXPECT_EQ(gems[399]->SpriteName(), "oil1");
    EXPECT_EQ(ListedExp(), 401);

    // Worth more, the merge gem looks bigger.
    for (int i = 401; i < 402; ++i) Gem(Far(i), 5);
    EXPECT_EQ(gems[399]->Exp(), 3);
    EXPECT_EQ(gems[399]->SpriteName(), "oil2");
    EXPECT_EQ(ListedExp(), 406);
}

TEST_F(PickupTest, WhenTheMergeGemIsTheOldestTheNewestTakesItsWorthAndItsPlace) {
    Start();
    // 399 gems near the tank (swept away below), then the merge gem far off.
    for (int i = 0; i < 399; ++i) Gem({1.5f, 0, 0.001f * static_cast<float>(i)}, 1);
    Ref<PickupCtrl4001> merge = Gem(Far(0), 7);
    ASSERT_EQ(Pickups().Exp400().Get(), merge.Get());
    Pickups().KillAll();
    ASSERT_EQ(Pickups().ExpCount(), 1);
    ASSERT_EQ(Pickups().Exp400().Get(), merge.Get());

    std::vector<Ref<PickupCtrl4001>> later;
    for (int i = 1; i <= 400; ++i) later.push_back(Gem(Far(i), 1));
    // The 401st gem on the map pushed the merge gem (the oldest) out.
    EXPECT_FALSE(OnMap(merge.Get()));
    EXPECT_EQ(Pickups().Exp400().Get(), later.back().Get());
    EXPECT_EQ(later.back()->Exp(), 8);
    EXPECT_EQ(ListedExp(), 407);
}

TEST_F(PickupTest, AMergeGemCollectedIsForgottenSoNoWorthGoesIntoThePool) {
    Start();
    for (int i = 0; i < 399; ++i) Gem(Far(i), 1);
    Ref<PickupCtrl4001> merge = Gem({0.5f, 0, 0}, 1);  // inside the zone: flies in
    ASSERT_EQ(Pickups().Exp400().Get(), merge.Get());
    ASSERT_GE(UntilCollected(merge.Get(), 3), 0);
    EXPECT_FALSE(Pickups().Exp400());
    const float exp = Tank().CurExp;
    Ref<PickupCtrl4001> next = Gem(Far(400), 1);  // the 400th on the map again
    for (int i = 1; i < 3; ++i) Gem(Far(400 + i), 1);
    EXPECT_EQ(Pickups().ExpCount(), 400);
    EXPECT_EQ(Pickups().Exp400().Get(), next.Get());  // a new merge gem
    EXPECT_EQ(next->Exp(), 3);
    EXPECT_EQ(ListedExp(), 402);  // 403 created, 1 collected: nothing lost
    EXPECT_FLOAT_EQ(Tank().CurExp, exp);
}

TEST_F(PickupTest, GoldIsTruncatedPerAdditionWithTheGoldBonusAndAnnounced) {
    Start();
    int updates = 0;
    auto onGold = [&updates](LmEventArgs&) { ++updates; };
    LmEventMgr::Instance().On("UpdateGold", LmEventHandler::Keyed(this, onGold), this);
    struct Case {
        float GoldAdd;
        int Delta;
        int Added;
    };
    float bonus = 0;
    for (const Case& c : {Case{0, 10, 10}, Case{25, 10, 12}, Case{50, 1, 1}, Case{50, 3, 4}, Case{100, 7, 14}}) {
        Tank().UpdateAttr(cfgs::EAttrKey::GoldAdd, c.GoldAdd - bonus);
        bonus = c.GoldAdd;
        const int before = Pickups().Gold();
        Pickups().AddGold(c.Delta);
        EXPECT_EQ(Pickups().Gold() - before, c.Added) << c.Delta << " with " << c.GoldAdd;
    }
    EXPECT_EQ(updates, 5);
    LmEventMgr::Instance().TargetOff(this);
}

TEST_F(PickupTest, KillAllSweepsWhatLiesCloserThan256UnitsAndNothingElse) {
    Start();
    Ref<PickupCtrl4001> nearGem = Gem({2.5f, 0, 0}, 1), farGem = Gem({2.6f, 0, 0}, 1);
    Ref<PickupCtrl4001> diagonal = Gem({1.8f, 0, 1.85f}, 1);  // 2.58 away
    Ref<PickupCtrl4005> nearMarker = Marker({0, 0, 2.5f}), farMarker = Marker({0, 0, -2.6f});
    Ref<PickupCtrl> nearBox = BoxPickup({-2.5f, 0, 0}, 4002), farBox = BoxPickup({-2.6f, 0, 0}, 4002);
    ASSERT_TRUE(nearGem && farGem && diagonal && nearMarker && farMarker && nearBox && farBox);
    Pickups().KillAll();
    EXPECT_FALSE(OnMap(nearGem.Get()));
    EXPECT_FALSE(OnMap(nearMarker.Get()));
    EXPECT_FALSE(OnMap(nearBox.Get()));
    for (const PickupCtrl* kept : {static_cast<PickupCtrl*>(farGem.Get()), static_cast<PickupCtrl*>(diagonal.Get()),
                                   static_cast<PickupCtrl*>(farMarker.Get()), farBox.Get()})
        EXPECT_TRUE(OnMap(kept)) << kept->GetNode()->Position().x;
    EXPECT_EQ(Pickups().ExpCount(), 2);
    EXPECT_EQ(Pickups().WantedList().size(), 1u);
    EXPECT_EQ(Pickups().PickupList().size(), 1u);
    EXPECT_TRUE(Pickups().PickUpCountDict().empty());  // swept is not collected
}

TEST_F(PickupTest, ACollectedMarkerIsNotSweptAgainOnceItsNodeServesANewMarker) {
    Start();
    Ref<PickupCtrl4005> first = Marker({0.1f, 0, 0});
    Step();  // the tank stands on it
    ASSERT_FALSE(OnMap(first.Get()));
    EXPECT_TRUE(Pickups().WantedList().empty());
    // The pooled node comes back as a new marker, far off: the sweep must leave it alone.
    Ref<PickupCtrl4005> second = Marker({5, 0, 0});
    ASSERT_EQ(second.Get(), first.Get());
    Pickups().KillAll();
    EXPECT_TRUE(OnMap(second.Get()));
    EXPECT_EQ(Pickups().WantedList().size(), 1u);
}

TEST_F(PickupTest, ABoxPickupWithoutATemplateWarnsWithItsIdAndChangesNothing) {
    Start();
    Ref<PickupCtrl> gold = BoxPickup({2, 0, 0}, 4002);
    ASSERT_TRUE(gold);
    EXPECT_EQ(gold->PoolName, "Assets/Prefabs/Fight/Pickups/4002.prefab");
    engine::Log::SetQuiet(true);
    Ref<PickupCtrl> missing = BoxPickup({2, 0, 0}, 4011);
    engine::Log::SetQuiet(false);
    EXPECT_FALSE(missing);
    EXPECT_EQ(engine::Log::CountContaining("无法创建拾取物，id: 4011"), 1);
    EXPECT_EQ(Pickups().PickupList().size(), 1u);
    EXPECT_EQ(Pickups().ExpCount(), 0);
    EXPECT_TRUE(Pickups().WantedList().empty());
}

TEST_F(PickupTest, MarkersOnAHorizontalLevelStayInsideTheStrip) {
    LevelRow.SpawnType = cfgs::ELevelSpawnType::Horizontal;
    Start();
    struct Case {
        float Z, Expected;
    };
    for (const Case& c : {Case{4, 2.56f}, Case{-3, -2.56f}, Case{1, 1}}) {
        Ref<PickupCtrl4005> marker = Marker({3, 0, c.Z});
        ASSERT_TRUE(marker);
        EXPECT_FLOAT_EQ(marker->GetNode()->Position().z, c.Expected);
        EXPECT_FLOAT_EQ(marker->GetNode()->Position().x, 3);
    }
}

TEST_F(PickupTest, ClearDestroysTheGemsResetsTheCountsAndOutlivesCreationsInFlight) {
    Start();
    Ref<PickupCtrl4001> gem = Gem(Far(0), 3);
    Ref<PickupCtrl4005> marker = Marker({4, 0, 0});
    Pickups().AddGold(5);
    Pickups().AddOpenBox();
    Pickups().AddPickupCount(4002);
    // Their templates load only in a later frame, after the Clear below.
    Pickups().CreatePickup({4, 0, -1}, 4002);
    cfgs::BossData boss = marker->BossData();
    boss.RewardType = cfgs::ERewardType::Wanted3;
    Pickups().CreateWanted({4, 0, 1}, boss);
    Pickups().Clear();
    Step(3);
    EXPECT_FALSE(gem);  // destroyed, not pooled
    EXPECT_TRUE(marker);  // left to the scene root
    EXPECT_EQ(Pickups().ExpCount(), 0);
    EXPECT_TRUE(Pickups().ExpList().empty());
    EXPECT_TRUE(Pickups().WantedList().empty());
    EXPECT_FALSE(Pickups().Exp400());
    EXPECT_EQ(Pickups().Gold(), 0);
    EXPECT_EQ(Pickups().OpenBoxCount(), 0);
    EXPECT_TRUE(Pickups().PickUpCountDict().empty());
    EXPECT_TRUE(Pickups().PickupList().empty());
    // The late ones went back to their pools.
    EXPECT_EQ(Idle(PickupMgr::PickupPrefab(4002)), 1);
    EXPECT_EQ(Idle(PickupMgr::WantedPrefab(cfgs::ERewardType::Wanted3)), 1);
}

TEST_F(PickupTest, TheDumpShowsGoldGemsBoxesAndCollections) {
    Start();
    Gem(Far(0), 3);
    Gem(Far(1), 4);
    Pickups().AddGold(7);
    Pickups().AddOpenBox();
    Pickups().AddPickupCount(4009);
    Pickups().AddPickupCount(4009);
    const nlohmann::json dump = Pickups().Dump();
    EXPECT_EQ(dump["gold"], 7);
    EXPECT_EQ(dump["gems"], 2);
    EXPECT_EQ(dump["gemExp"], 7);
    EXPECT_EQ(dump["openBoxes"], 1);
    EXPECT_EQ(dump["collected"]["4009"], 2);
}

}  // namespace
}  // namespace pickuptest
