// What each kind does when collected, the gem's look, the reward marker (proximity, arrow,
// game over, its pooled arrow), the spinning coin, and the drops of dying monsters and
// opened boxes.
#include <functional>
#include <set>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "fight/Arrow.h"
#include "fight/monsters/BoxCtrl.h"
#include "fight/pickups/PickupFixture.h"
#include "framework/utils/LmVecUtils.h"

namespace pickuptest {
namespace {

using engine::Ref;
using engine::Vec3;

// Runs each kind through creation, the flight from inside the zone and collection, then compares
// one value of the game before and after. The differences are checked rather than totals, because
// the cases share one fight and the three coins add to the same gold.
TEST_F(PickupTest, EachKindDoesItsWorkWhenItArrivesAndIsCounted) {
    Start();
    struct Case {
        int32_t Id;
        std::function<float()> Read;
        float Gain;
    };
    auto gold = [] { return static_cast<float>(PickupMgr::Instance().Gold()); };
    auto hp = [this] { return Tank().CurHp; };
    auto luck = [this] { return Tank().GetAttr(cfgs::EAttrKey::Luck); };
    // Leaves room below the tank's full 10000 HP, so the 30 points from 4010 can show.
    Tank().CurHp = 100;
    // 4012 appears twice on purpose: the second round starts with luck 10 and a count of 1, and
    // must end with 20 and 2.
    for (const Case& c : {Case{4002, gold, 1}, Case{4003, gold, 10}, Case{4004, gold, 100}, Case{4010, hp, 30},
                          Case{4012, luck, 10}, Case{4012, luck, 10}}) {
        const float before = c.Read();
        // The dictionary has no entry until a kind is first collected, and at() would throw on the
        // missing key.
        const int counted = Pickups().PickUpCountDict().count(c.Id) ? Pickups().PickUpCountDict().at(c.Id) : 0;
        Ref<PickupCtrl> pickup = BoxPickup({0.5f, 0, 0}, c.Id);
        ASSERT_TRUE(pickup) << c.Id;
        EXPECT_EQ(Pickups().PickupList().size(), 1u);
        ASSERT_GE(UntilCollected(pickup.Get(), 3), 0) << c.Id;
        EXPECT_FLOAT_EQ(c.Read() - before, c.Gain) << c.Id;
        EXPECT_EQ(Pickups().PickUpCountDict().at(c.Id), counted + 1) << c.Id;
        EXPECT_TRUE(Pickups().PickupList().empty()) << c.Id;
        // Stays 1 after the second 4012 as well, since that round takes the idle node and returns
        // it. A newly made node would leave 2.
        EXPECT_EQ(Idle(PickupMgr::PickupPrefab(c.Id)), 1) << c.Id;
    }
    EXPECT_FLOAT_EQ(luck(), 20);  // two clovers
}

TEST_F(PickupTest, AHealingDropFliesInAtOnceHealsOneAndIsNeitherListedNorCounted) {
    Start();
    Tank().CurHp = 100;
    Ref<HpMiniCtrl> drop = HpMini({2, 0, 0});  // far outside the zone
    ASSERT_TRUE(drop);
    EXPECT_TRUE(drop->IsAttracted());
    // Checked while the drop is still in flight, because a collected pickup would be gone from the
    // list anyway.
    EXPECT_TRUE(Pickups().PickupList().empty());
    ASSERT_GE(UntilCollected(drop.Get(), 3), 0);
    EXPECT_FLOAT_EQ(Tank().CurHp, 101);
    EXPECT_TRUE(Pickups().PickUpCountDict().empty());
}

TEST_F(PickupTest, TheMagnetCallsInEveryGemOnTheMap) {
    Start();
    Ref<PickupCtrl4001> a = Gem({3, 0, 0}, 1), b = Gem({-10, 0, 4}, 2);
    Ref<PickupCtrl> magnet = BoxPickup({0.5f, 0, 0}, 4009);
    ASSERT_GE(UntilCollected(magnet.Get(), 3), 0);
    EXPECT_TRUE(a->IsAttracted());
    EXPECT_TRUE(b->IsAttracted());
    // Waiting for b is enough for both: it starts about 10.8 units away and a only 3, so a must
    // have landed by then.
    EXPECT_GE(UntilCollected(b.Get(), 6), 0);
    EXPECT_FALSE(OnMap(a.Get()));
    // The gems are worth 1 + 2 = 3, and the fixed 25 % bonus makes that 3.75.
    EXPECT_FLOAT_EQ(Tank().CurExp, 3.75f);
    EXPECT_EQ(Pickups().PickUpCountDict().at(4009), 1);
}

// Three monsters stand around the tank when the pickup arrives. The slime and the king die as in a
// normal kill, with gem and marker, while the golem keeps some HP.
TEST_F(PickupTest, TheScreenClearKillsWithDropsButSparesTheKillResistant) {
    Start();
    cfgs::BossData boss;
    boss.MonsterKey = monstertest::King;
    boss.RewardType = cfgs::ERewardType::Wanted2;
    Ref<MonsterCtrl> slime = Create(monstertest::Slime, {2, 0, 1}), king = Create(monstertest::King, {-2, 0, 1}, boss);
    Ref<MonsterCtrl> golem = Create(monstertest::Golem, {2, 0, -1});
    ASSERT_TRUE(slime && king && golem);
    Ref<PickupCtrl> clear = BoxPickup({0.5f, 0, 0}, 4006);
    ASSERT_GE(UntilCollected(clear.Get(), 3), 0);
    // The drops are created asynchronously, so they need a few frames before they are listed.
    Step(3);
    EXPECT_EQ(Mgr().KillCount(), 2);
    EXPECT_GT(golem->Data->CurHp, 0);
    EXPECT_EQ(Pickups().ExpCount(), 2);  // both killed monsters dropped their gem
    ASSERT_EQ(Pickups().WantedList().size(), 1u);
    EXPECT_EQ(Pickups().WantedList()[0]->BossData().RewardType, cfgs::ERewardType::Wanted2);
    // The marker's template follows the reward type: Wanted2 uses 4005_1.
    EXPECT_EQ(Pickups().WantedList()[0]->PoolName, "Assets/Prefabs/Fight/Pickups/4005_1.prefab");
    EXPECT_EQ(Pickups().PickUpCountDict().at(4006), 1);
}

TEST_F(PickupTest, TheFreezeStopsEveryMonsterForTenSeconds) {
    Start();
    Ref<MonsterCtrl> slime = Create(monstertest::Slime, {2, 0, 0});
    Ref<PickupCtrl> freeze = BoxPickup({0.5f, 0, 0}, 4008);
    ASSERT_GE(UntilCollected(freeze.Get(), 3), 0);
    // The slack of 0.05 s is three frames, as the countdown may already have run a little by the
    // time the collection is noticed.
    EXPECT_NEAR(Mgr().IceLeftTime(), MonsterMgr::IceAllDuration, 0.05f);
    EXPECT_TRUE(slime->IsFrozen());
    EXPECT_EQ(Pickups().PickUpCountDict().at(4008), 1);
}

// An ordinary gem picks its sprite from its worth: 2 shows oil1, 2 + 1 = 3 shows oil2, and 3 + 7 =
// 10 shows oil3. An extra gem ignores its worth and draws one of oil4 to oil10.
TEST_F(PickupTest, AGemLooksLikeItsWorthAndAWeaponsExtraGemLikeAnyColouredDrop) {
    Start();
    Ref<PickupCtrl4001> gem = Gem({3, 0, 0}, 2);
    EXPECT_EQ(gem->SpriteName(), "oil1");
    gem->AddExp(1);
    EXPECT_EQ(gem->SpriteName(), "oil2");
    gem->AddExp(7);
    EXPECT_EQ(gem->Exp(), 10);
    EXPECT_EQ(gem->SpriteName(), "oil3");
    // SpriteName changes at once; the renderer gets three frames to follow.
    Step(3);
    ASSERT_TRUE(gem->Spr && gem->Spr->GetSprite());
    EXPECT_EQ(gem->Spr->GetSprite()->Name, "oil3");  // the renderer shows it too

    Ref<PickupCtrl4001> ext = Gem({-3, 0, 0}, 1, true);
    std::set<std::string> seen;
    for (int i = 0; i < 60; ++i) {
        // Adding 0 leaves the worth alone but makes the gem choose its sprite again, so 60 calls
        // sample the random choice.
        ext->AddExp(0);
        seen.insert(ext->SpriteName());
    }
    EXPECT_GT(seen.size(), 3u);
    for (const std::string& name : seen) {
        // Skips the three letters of "oil" to get the number; stoi would throw if no digits
        // followed.
        const int n = std::stoi(name.substr(3));
        EXPECT_TRUE(name.rfind("oil", 0) == 0 && n >= 4 && n <= 10) << name;
    }
}

TEST_F(PickupTest, AMarkerIsCollectedByDrivingOverItNeverByTheZone) {
    Start();
    Ref<PickupCtrl4005> marker = Marker({0.5f, 0, 0});
    // Half a second at 0.5 from the tank, well within the zone's 0.8, would be enough for a gem to
    // start flying.
    Step(30);
    EXPECT_TRUE(OnMap(marker.Get()));  // inside the zone, but markers do not fly
    EXPECT_EQ(marker->GetNode()->Position(), (Vec3{0.5f, 0, 0}));
    TankNode()->SetPosition({0.35f, 0, 0});  // 0.15 away
    Step();
    EXPECT_FALSE(OnMap(marker.Get()));
    EXPECT_TRUE(Pickups().WantedList().empty());
    EXPECT_EQ(Pickups().PickUpCountDict().at(4005), 1);
}

// The arrow hangs on the tank but is driven by the marker, so each move of the marker needs a step
// before the arrow is read. The tank stays at the origin, which makes the marker's normalized
// position the expected direction.
TEST_F(PickupTest, AMarkersArrowPointsAtItOnlyWhileItIsOffScreen) {
    Start();
    Ref<PickupCtrl4005> marker = Marker({0, 0, 3});  // above the view (+-1.8)
    ASSERT_TRUE(marker);
    Arrow* arrow = marker->GetArrow();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->GetNode()->Parent(), TankNode());
    Step();
    EXPECT_TRUE(arrow->GetNode()->ActiveSelf());
    const float expected = engine::WrapDegrees(LmVecUtils::GetAngleY({0, 0, 1}));
    EXPECT_NEAR(arrow->GetNode()->EulerAngles().y, expected, 0.01f);
    marker->GetNode()->SetPosition({1, 0, 1});  // on screen
    Step();
    EXPECT_FALSE(arrow->GetNode()->ActiveSelf());
    // Off screen to the side this time, so that the arrow must both reappear and turn from its
    // earlier angle.
    marker->GetNode()->SetPosition({-5, 0, 0});
    Step();
    EXPECT_TRUE(arrow->GetNode()->ActiveSelf());
    EXPECT_NEAR(arrow->GetNode()->EulerAngles().y, engine::WrapDegrees(LmVecUtils::GetAngleY({-1, 0, 0})), 0.01f);
}

// Follows one marker through collection, reuse from the pool and destruction. The arrow is held by
// its own Ref, which goes empty once the arrow is destroyed.
TEST_F(PickupTest, APooledMarkerKeepsItsOneArrowHiddenUntilItIsBackAndItsNodeTakesTheArrowAlong) {
    Start();
    Ref<PickupCtrl4005> marker = Marker({0, 0, 3});
    Ref<Arrow> arrow = marker->GetArrow();
    Step();
    TankNode()->SetPosition({0, 0, 3});
    Step();
    ASSERT_FALSE(OnMap(marker.Get()));
    EXPECT_FALSE(arrow->GetNode()->ActiveSelf());  // nothing to point at
    // Moves the tank away from where it collected the first marker; the next one at z = -3 is then
    // out of reach and off screen, so its arrow has to show.
    TankNode()->SetPosition({});
    Ref<PickupCtrl4005> again = Marker({0, 0, -3});
    ASSERT_EQ(again.Get(), marker.Get());
    EXPECT_EQ(again->GetArrow(), arrow.Get());
    // An arrow created anew for each reuse would make this 2.
    EXPECT_EQ(TankNode()->GetComponentsInChildren<Arrow>(true).size(), 1u);
    Step();
    EXPECT_TRUE(arrow->GetNode()->ActiveSelf());
    // The arrow is a child of the tank, not of the marker, so it goes away only if the marker
    // takes care of it.
    again->GetNode()->Destroy();
    Step();
    EXPECT_FALSE(arrow);
}

TEST_F(PickupTest, AMarkerCollectedAfterTheFightIsOverIsReturnedAndCountedWithoutAPause) {
    Start();
    // Set before the marker exists, so the collection already finds the fight over, whichever
    // frame it happens in.
    FightMgr::Instance().GameOver = true;
    Ref<PickupCtrl4005> marker = Marker({0.1f, 0, 0});
    Step();
    EXPECT_FALSE(OnMap(marker.Get()));
    // OnMap is also false for a null marker; the idle node and the count show that one was really
    // created and collected.
    EXPECT_EQ(Idle(PickupMgr::WantedPrefab(cfgs::ERewardType::Wanted1)), 1);
    EXPECT_EQ(Pickups().PickUpCountDict().at(4005), 1);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
}

TEST_F(PickupTest, TheMiddleGoldCoinKeepsTurning) {
    Start();
    Ref<PickupCtrl> coin = BoxPickup({3, 0, 0}, 4003);
    ASSERT_TRUE(coin);
    // The coin turns by scaling x between 1 and -1: it is mirrored after 1 s, edge-on at 1.5 s and
    // back at full width after 2 s. It lies at 3, outside the zone, so it is not collected
    // meanwhile.
    Seconds(1);
    EXPECT_NEAR(coin->GetNode()->LocalScale().x, -1, 0.05f);
    Seconds(0.5f);
    EXPECT_NEAR(coin->GetNode()->LocalScale().x, 0, 0.05f);
    Seconds(0.5f);
    EXPECT_NEAR(coin->GetNode()->LocalScale().x, 1, 0.05f);
}

TEST_F(PickupTest, DyingMonstersDropTheirGemByChanceAndBossesTheirMarkerAlways) {
    // The rows are changed before Start, which loads the fight.
    Monsters[0].Exp = 3;   // Slime: always drops
    Monsters[7].ExpChance = 0;  // King: never a gem
    Start();
    cfgs::BossData boss;
    boss.MonsterKey = monstertest::King;
    boss.RewardType = cfgs::ERewardType::Wanted3;
    Ref<MonsterCtrl> slime = Create(monstertest::Slime, {2, 0, 1}), king = Create(monstertest::King, {-2, 0, 1}, boss);
    // Read while both are alive, so the comparison does not depend on what happens to their nodes
    // after death.
    const Vec3 slimeAt = slime->Position(), kingAt = king->Position();
    slime->Kill(false);
    king->Kill(false);
    Step(3);
    // With the king's chance at 0, the single gem can only be the slime's, and its worth of 3
    // comes from the changed row.
    ASSERT_EQ(Pickups().ExpCount(), 1);
    const PickupCtrl4001* gem = Pickups().ExpList()[0].Get();
    EXPECT_EQ(gem->Exp(), 3);
    EXPECT_FALSE(gem->IsExt());
    EXPECT_EQ(gem->GetNode()->Position(), slimeAt);
    ASSERT_EQ(Pickups().WantedList().size(), 1u);
    EXPECT_EQ(Pickups().WantedList()[0]->GetNode()->Position(), kingAt);
    EXPECT_EQ(Pickups().WantedList()[0]->BossData().RewardType, cfgs::ERewardType::Wanted3);
}

TEST_F(PickupTest, EveryOpenedBoxIsCountedButOnlyABrokenOneGivesAPickup) {
    LevelRow.BoxInterval = 1;
    LevelRow.BoxNumMax = 2;
    Start();
    // Each Tick(1) passes one box interval, and the steps after it let that box finish loading.
    // Two rounds reach the limit of 2.
    Mgr().Tick(1);
    Step(2);
    Mgr().Tick(1);
    Step(2);
    ASSERT_EQ(Mgr().BoxCount(), 2);
    Mgr().Boxes()[0]->Hurt(LmDmgData(nullptr, 12));
    // Index 1 relies on the box broken just before still being in the list until a later step.
    Mgr().Boxes()[1]->AutoDie();
    Step(3);
    EXPECT_EQ(Pickups().OpenBoxCount(), 2);
    // This level lists no pickups for its boxes, so even the broken box gives none.
    EXPECT_TRUE(Pickups().PickupList().empty());
}

}  // namespace
}  // namespace pickuptest
