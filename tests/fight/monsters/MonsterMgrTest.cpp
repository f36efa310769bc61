// The manager's registry, queries, removal with its kill count and boss music, the global
// freeze, kill-all, relocation and the end of a fight.
#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/DumpRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "fight/monsters/MonsterFixture.h"
#include "framework/events/LmEventMgr.h"
#include "framework/res/LmPoolMgr.h"

namespace monstertest {
namespace {

using engine::Ref;
using engine::Vec3;

// Runs Fight in the constructor, so each test starts with loaded tables and the tank at the
// origin. A test that changes LevelRow or Monsters afterwards would not affect the loaded tables.
class MonsterMgrTest : public MonsterTest {
protected:
    MonsterMgrTest() { Fight(); }
    // Keeps the order of the list, so comparing the result also checks the order of a query.
    static std::vector<MonsterCtrl*> Raw(const MonsterMgr::MonsterList& list) {
        std::vector<MonsterCtrl*> out;
        for (const Ref<MonsterCtrl>& m : list) out.push_back(m.Get());
        return out;
    }
};

// The cell follows from the 0.64 grid: 1.0 / 0.64 = 1.56 gives 1, and -0.7 / 0.64 = -1.09 rounds
// down to -2. The grid must list the monster under the same cell that the controller stores.
TEST_F(MonsterMgrTest, CreationParentsPlacesInitialisesAndRegistersUnderItsCell) {
    Ref<MonsterCtrl> m = Create(Slime, {1.0f, 0, -0.7f});
    ASSERT_TRUE(m);
    EXPECT_EQ(m->GetNode()->Name(), "1001_1(Clone)");
    EXPECT_EQ(m->GetNode()->Position(), (Vec3{1.0f, 0, -0.7f}));
    EXPECT_EQ(m->Cell, (MonsterCell{1, -2}));
    ASSERT_TRUE(m->Data);
    EXPECT_EQ(m->Data->CurHp, 10);
    EXPECT_EQ(Mgr().MonsterCount(), 1);
    EXPECT_TRUE(Mgr().Grid().Contains(m.Get(), {1, -2}));
    EXPECT_EQ(Mgr().BossCount(), 0);
}

TEST_F(MonsterMgrTest, TheOriginAsPositionMeansARandomSpawnPosition) {
    Ref<MonsterCtrl> m = Create(Slime, {});
    ASSERT_TRUE(m);
    // The tank stands at the origin, so the length of the position is also the distance from the
    // tank.
    const float d = m->Position().Magnitude();
    EXPECT_GE(d, MonsterMgr::SpawnMinDistance - 1e-4f);
    EXPECT_LE(d, MonsterMgr::SpawnMaxDistance + 1e-4f);
}

TEST_F(MonsterMgrTest, AMissingTemplateOrRowRegistersNothingWithOneWarning) {
    engine::Log::SetQuiet(true);
    // The log count is cumulative, so the check uses the difference.
    int before = engine::Log::CountContaining("1777_1");
    EXPECT_FALSE(Create(Key(1777, 1), {1, 0, 0}));
    EXPECT_EQ(engine::Log::CountContaining("1777_1") - before, 1);
    // A template without a row in the tables.
    _dir.WriteText("Prefabs/Fight/Monsters/1001_9.prefab", MonsterPrefab("Fight.Monsters.MonsterCtrl"));
    // Here the template loads and the table lookup fails, a later point of the creation than the
    // missing template above. Neither may leave an entry behind.
    EXPECT_FALSE(Create(Key(1001, 9), {1, 0, 0}));
    EXPECT_EQ(engine::Log::CountContaining("No monster row (1001, 9)"), 1);
    EXPECT_EQ(Mgr().MonsterCount(), 0);
    engine::Log::SetQuiet(false);
}

// The point lies in cell (0, 0), and the three monsters in cells (1, 0), (0, 0) and (-1, -1), all
// in the 3x3 block around it. Asking for 1 still returns all three, sorted by distance: about
// 0.07, 0.71 and 0.96.
TEST_F(MonsterMgrTest, NearestWithThreeInTheBlockReturnsAllThreeNearestFirst) {
    Ref<MonsterCtrl> far = Create(Slime, {0.9f, 0, 0.5f});
    Ref<MonsterCtrl> near = Create(Slime, {0.1f, 0, 0});
    Ref<MonsterCtrl> mid = Create(Slime, {-0.5f, 0, -0.4f});
    Create(Slime, {2.0f, 0, 0});  // ring 3: not searched, the block already had enough
    EXPECT_EQ(Raw(Mgr().GetNearestMonsters({0.05f, 0, 0.05f}, 1)),
              (std::vector<MonsterCtrl*>{near.Get(), mid.Get(), far.Get()}));
}

// Asking for 5 does not widen the search once a ring has given something: 2.0 / 0.64 = 3.1 is ring
// 3, 2.6 / 0.64 = 4.1 is ring 4. From x = -5, which is cell -8, the nearer monster is 11 rings
// away.
TEST_F(MonsterMgrTest, NearestStopsAtTheFirstRingThatHoldsAnything) {
    Ref<MonsterCtrl> ring3 = Create(Slime, {2.0f, 0, 0.1f});  // cell 3
    Create(Slime, {2.6f, 0, 0.1f});                             // cell 4: never reached
    EXPECT_EQ(Raw(Mgr().GetNearestMonsters({0.1f, 0, 0.1f}, 5)), (std::vector<MonsterCtrl*>{ring3.Get()}));
    // Nothing within five rings: nothing at all.
    EXPECT_TRUE(Mgr().GetNearestMonsters({-5, 0, 0.1f}, 1).empty());
}

TEST_F(MonsterMgrTest, DeadEntriesAreNearbyButNeverNearestOrInView) {
    Ref<MonsterCtrl> dead = Create(Slime, {0.1f, 0, 0});
    Ref<MonsterCtrl> live = Create(Slime, {0.3f, 0, 0});
    // Setting the HP directly skips the removal, so the monster stays registered while counting as
    // dead. That is the state in which the queries differ: nearby keeps it, nearest and in-view
    // drop it.
    dead->Data->CurHp = 0;
    EXPECT_EQ(Mgr().GetNearbyMonsters({}).size(), 2u);
    EXPECT_EQ(Raw(Mgr().GetNearestMonsters({}, 3)), (std::vector<MonsterCtrl*>{live.Get()}));
    EXPECT_EQ(Raw(Mgr().GetInViewMonsters({})), (std::vector<MonsterCtrl*>{live.Get()}));
}

TEST_F(MonsterMgrTest, InViewKeepsWhatTheCameraShows) {
    Ref<MonsterCtrl> shown = Create(Slime, {3.0f, 0, 1.5f});
    Create(Slime, {3.4f, 0, 0});  // beyond the right edge (about 3.2)
    Create(Slime, {0, 0, 2.0f});  // above the top edge (1.8)
    EXPECT_EQ(Raw(Mgr().GetInViewMonsters({})), (std::vector<MonsterCtrl*>{shown.Get()}));
}

// Picks are made with replacement, so one live candidate fills all three places. With no live
// candidate the list is empty rather than padded with empty entries.
TEST_F(MonsterMgrTest, RandomPicksRepeatASingleCandidate) {
    Ref<MonsterCtrl> only = Create(Slime, {1, 0, 1});
    EXPECT_EQ(Raw(Mgr().GetRandomMonsters(3)), (std::vector<MonsterCtrl*>(3, only.Get())));
    only->Data->CurHp = 0;
    EXPECT_TRUE(Mgr().GetRandomMonsters(3).empty());
}

// The scan answers every query exactly as the grid does, on a crowd spread over many
// cells (dead ones, boxes-like entries without rows and far ones included).
TEST_F(MonsterMgrTest, TheScanAndTheGridGiveTheSameAnswers) {
    for (int i = 0; i < 150; ++i) {
        Vec3 pos{engine::Random::Range(-4.0f, 4.0f), 0, engine::Random::Range(-4.0f, 4.0f)};
        // 41 / 0.64 = 64.06, so the shift is about one full Side of the grid. The far monsters
        // land in buckets used by the crowd around the tank, and a grid query that forgot to
        // compare cells would return them.
        if (i % 10 == 0) pos.x += 41;  // same buckets, far cells
        Ref<MonsterCtrl> m = Create(i % 3 ? Slime : Bat, pos);
        ASSERT_TRUE(m);
        if (i % 7 == 0) m->Data->CurHp = 0;
    }
    // Order is dropped because the two searches may list equal answers differently; a multiset
    // still notices a monster returned twice.
    auto asSet = [](const MonsterMgr::MonsterList& list) {
        std::multiset<MonsterCtrl*> out;
        for (const Ref<MonsterCtrl>& m : list) out.insert(m.Get());
        return out;
    };
    // No frame runs between the two searches, so both see the same positions and HP. The grid's
    // answers are stored first and the scan's compared with them.
    for (int q = 0; q < 40; ++q) {
        const Vec3 at{engine::Random::Range(-5.0f, 5.0f), 0, engine::Random::Range(-5.0f, 5.0f)};
        const int num = engine::Random::Range(1, 12);
        Mgr().SetSearch(MonsterSearch::Grid);
        auto nearby = Mgr().GetNearbyMonsters(at), nearest = Mgr().GetNearestMonsters(at, num),
             view = Mgr().GetInViewMonsters(at);
        Mgr().SetSearch(MonsterSearch::Scan);
        EXPECT_EQ(asSet(Mgr().GetNearbyMonsters(at)), asSet(nearby));
        MonsterMgr::MonsterList scanned = Mgr().GetNearestMonsters(at, num);
        EXPECT_EQ(asSet(scanned), asSet(nearest));
        // The sets above say nothing about order, so the scan's nearest-first order is checked
        // separately.
        for (size_t i = 1; i < scanned.size(); ++i)
            EXPECT_LE((scanned[i - 1]->Position() - at).SqrMagnitude(), (scanned[i]->Position() - at).SqrMagnitude());
        EXPECT_EQ(asSet(Mgr().GetInViewMonsters(at)), asSet(view));
    }
}

// Removal deactivates the node and hands it to the pool instead of destroying it, which is why m
// stays valid and can be compared with the next creation.
TEST_F(MonsterMgrTest, RemovalReturnsToThePoolAndCountsAKill) {
    Ref<MonsterCtrl> m = Create(Slime, {1, 0, 0});
    int heard = 0;
    LmEventMgr::Instance().On("UpdateKill", LmEventHandler::Keyed(&heard, [&heard](LmEventArgs&) { ++heard; }), &heard);
    Mgr().RemoveMonster(m.Get());
    EXPECT_FALSE(m->GetNode()->ActiveSelf());
    EXPECT_EQ(Mgr().MonsterCount(), 0);
    EXPECT_EQ(Mgr().KillCount(), 1);
    EXPECT_EQ(heard, 1);
    // Pooled: the next creation of that kind reuses the node.
    EXPECT_EQ(Create(Slime, {0, 0, 1}), m);
    // The reused controller must take the cell of its new position, (0, 0, 1), and not keep (1, 0)
    // from its first life.
    EXPECT_EQ(m->Cell, (MonsterCell{0, 1}));
    // Removing what is no longer listed still counts, but the registry stays right.
    Mgr().RemoveMonster(m.Get());
    Mgr().RemoveMonster(m.Get());
    // One kill from the first removal and two from the pair above: the counter follows calls to
    // RemoveMonster, not entries that were actually listed.
    EXPECT_EQ(Mgr().KillCount(), 3);
    EXPECT_EQ(Mgr().MonsterCount(), 0);
}

// Covers a node destroyed without RemoveMonster. The registry and the boss count must drop the
// entry once the destruction takes effect, but no kill is counted.
TEST_F(MonsterMgrTest, AMonsterDestroyedBySomeoneElseLeavesTheRegistryWithoutAKill) {
    Ref<MonsterCtrl> boss = Create(King, {1, 0, 0}, cfgs::BossData{});
    Create(Slime, {1.1f, 0, 0});
    ASSERT_EQ(Mgr().BossCount(), 1);
    boss->GetNode()->Destroy();
    EXPECT_EQ(Mgr().MonsterCount(), 2);  // destruction takes effect at the end of the frame
    Step();
    // The Ref turns empty by itself once its target is gone, so it can still be tested here.
    EXPECT_FALSE(boss);
    EXPECT_EQ(Mgr().MonsterCount(), 1);
    EXPECT_EQ(Mgr().BossCount(), 0);
    EXPECT_EQ(Mgr().KillCount(), 0);
    EXPECT_EQ(Mgr().GetNearbyMonsters({1, 0, 0}).size(), 1u);
}

TEST_F(MonsterMgrTest, AProjectileThatHitsTheTankCountsAsAKill) {
    const float hp = Tank().CurHp;
    Ref<MonsterCtrl> shot = CreateBullet(Shot, {0.6f, 0, 0});
    ASSERT_TRUE(shot);
    // A projectile is created with its own settings: it is not relocated when far from the tank,
    // and it has a life of 10 seconds.
    EXPECT_TRUE(shot->DisableResetPos);
    EXPECT_FLOAT_EQ(shot->LifeTime, 10);
    int heard = 0;
    LmEventMgr::Instance().On("UpdateKill", LmEventHandler::Keyed(&heard, [&heard](LmEventArgs&) { ++heard; }), &heard);
    // The colliders touch at 0.2 + 0.15 = 0.35, so the shot covers 0.25 units, about 8 of the 30
    // frames. The damage of 8 is the Shot's Atk.
    Seconds(0.5f);  // 2 units/s toward the tank: touching within a few frames
    EXPECT_FLOAT_EQ(Tank().CurHp, hp - 8);
    EXPECT_EQ(Mgr().KillCount(), 1);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(Mgr().MonsterCount(), 0);
}

// The reflected damage kills the shot, which has 1 HP, while its own hit is still being handled.
// Both the hit and the death lead to a removal, and only one may count.
TEST_F(MonsterMgrTest, AProjectileKilledByTheReflectionOfItsOwnHitIsRemovedOnce) {
    Tank().UpdateAttr(cfgs::EAttrKey::ReDmg, 100);
    const float hp = Tank().CurHp;
    Ref<MonsterCtrl> shot = CreateBullet(Shot, {0.6f, 0, 0});
    ASSERT_TRUE(shot);
    int heard = 0;
    LmEventMgr::Instance().On("UpdateKill", LmEventHandler::Keyed(&heard, [&heard](LmEventArgs&) { ++heard; }), &heard);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Tank().CurHp, hp - 8);
    EXPECT_EQ(Mgr().KillCount(), 1);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(Mgr().MonsterCount(), 0);
    // One idle node in the pool of this kind shows that the shot was handed back, and handed back
    // once.
    const LmPoolMgr::LmObjPool* pool = LmPoolMgr::Instance().FindPool(MonsterCtrl::PrefabPath(Shot));
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->IdleCount(), 1);
}

TEST_F(MonsterMgrTest, RelocationPutsAStragglerOnTheFarSideOfTheTank) {
    Ref<MonsterCtrl> m = Create(Slime, {-6, 0, 0});
    Step();  // farther than 5.12: relocated by its own update
    const Vec3 p = m->Position();
    // The slack of 0.05 allows for walking after the jump, about 0.017 units a frame at 1 unit/s.
    // z stays near 0 because the start, the tank and the far side lie on one line.
    EXPECT_GT(p.x, MonsterMgr::SpawnMinDistance - 0.05f);
    EXPECT_LT(p.x, MonsterMgr::SpawnMaxDistance + 0.05f);
    EXPECT_NEAR(p.z, 0, 1e-4f);
    // Relocation must also move the grid entry, or later queries would look for the monster under
    // its old cell.
    EXPECT_EQ(m->Cell, MonsterCell::Of(p));
    EXPECT_TRUE(Mgr().Grid().Contains(m.Get(), m->Cell));
}

// Relocation normally mirrors the monster through the tank. From (-1, 6) that would end far below
// the strip, so only x changes side and z stays 6; from (-5, 1) the far side has a small negative
// z, which is allowed.
TEST_F(MonsterMgrTest, OnAHorizontalLevelARelocationOffTheStripKeepsItsHeight) {
    cfgs::Level strip = LevelRow;
    strip.SpawnType = cfgs::ELevelSpawnType::Horizontal;
    FightMgr::Instance().LevelCfg = &strip;
    Ref<MonsterCtrl> m = Create(Slime, {-1, 0, 6});  // its far side lies below the strip
    Mgr().ResetPos(m.Get());
    EXPECT_FLOAT_EQ(m->Position().z, 6);
    EXPECT_GT(m->Position().x, 0);
    Ref<MonsterCtrl> inside = Create(Slime, {-5, 0, 1});  // its far side is on the strip
    Mgr().ResetPos(inside.Get());
    EXPECT_LT(inside->Position().z, 0);
}

TEST_F(MonsterMgrTest, AMonsterCreatedDuringTheGlobalFreezeJoinsItAndThawsWithTheRest) {
    Ref<MonsterCtrl> early = Create(Slime, {1, 0, 0});
    Mgr().IceAll();
    EXPECT_TRUE(early->IsIced);
    // The freeze runs down in Mgr().Tick, which Step does not call, so the test ticks by hand.
    // These 180 ticks use up 3 seconds before the late monster arrives.
    for (int i = 0; i < 180; ++i) {
        Mgr().Tick(Frame);
        Step();
    }
    Ref<MonsterCtrl> late = Create(Slime, {-1, 0, 0});
    EXPECT_TRUE(late->IsIced);
    const Vec3 at = late->Position();
    Step(10);
    EXPECT_EQ(late->Position(), at);
    // 180 + 415 = 595 ticks, just short of the 600 that make 10 seconds; the ten below pass that
    // mark. The late monster gets the remaining time and not a full freeze of its own.
    for (int i = 0; i < 7 * 60 - 5; ++i) Mgr().Tick(Frame);
    EXPECT_TRUE(late->IsIced);
    for (int i = 0; i < 10; ++i) Mgr().Tick(Frame);
    EXPECT_FALSE(late->IsIced);
    EXPECT_FALSE(early->IsIced);
    EXPECT_EQ(Mgr().IceLeftTime(), 0);
    Step();
    EXPECT_NE(late->Position(), at);
}

// Each monster covers one case: a is in view and dies, the Golem is in view but has ResK set, and
// the one at x = 4.5 is beyond the view's edge at about 3.2.
TEST_F(MonsterMgrTest, KillAllKillsWhatIsOnScreenExceptTheKillResistant) {
    Ref<MonsterCtrl> a = Create(Slime, {1, 0, 0});
    Ref<MonsterCtrl> golem = Create(Golem, {-1, 0, 0});
    Ref<MonsterCtrl> off = Create(Slime, {4.5f, 0, 0});
    Mgr().KillAll(true);
    EXPECT_FALSE(a->GetNode()->ActiveSelf());  // no death animation: removed at once
    EXPECT_EQ(golem->Data->CurHp, 100);
    EXPECT_EQ(off->Data->CurHp, 10);
    EXPECT_EQ(Mgr().KillCount(), 1);
}

// Clear must deal with three states at once: two registered monsters, one idle in the pool, and a
// creation still waiting for its template.
TEST_F(MonsterMgrTest, ClearDestroysEverythingAndALateCreationRegistersNothing) {
    Create(Slime, {1, 0, 0});
    Create(Slime, {-1, 0, 0});
    Mgr().RemoveMonster(Create(Slime, {0, 0, 1}).Get());
    testassets::Captured<Ref<MonsterCtrl>> late;
    testassets::Capture(MonsterMgr::CreateMonster(Bat, {0.5f, 0, 0}), &late);  // first of its kind: loads
    Mgr().Clear();
    Step(3);
    // The captured value and the Ref in it are separate: the creation has to finish, and its
    // result has to be empty.
    ASSERT_TRUE(late.Value);
    EXPECT_FALSE(*late.Value);
    EXPECT_EQ(Mgr().MonsterCount(), 0);
    EXPECT_EQ(Mgr().KillCount(), 1);  // counters stay until the next Init
    // Inactive nodes are skipped, so a pooled node would not be counted as a monster left in the
    // world.
    int monsters = 0;
    for (int i = 0; i < engine::World::Instance().RootCount(); ++i)
        if (engine::World::Instance().Root(i)->GetComponent<MonsterCtrl>() &&
            engine::World::Instance().Root(i)->ActiveSelf())
            ++monsters;
    EXPECT_EQ(monsters, 0);
    Mgr().Init();
    EXPECT_EQ(Mgr().KillCount(), 0);
}

// Four monsters are registered: two Slimes, the King and the dead Bat; the Golem was removed and
// is the one kill. "count" includes the dead Bat, while "live" and "kinds" leave it out.
TEST_F(MonsterMgrTest, TheDumpCountsByKindBossesKillsAndTheFreeze) {
    Create(Slime, {1, 0, 0});
    Create(Slime, {-1, 0, 0});
    Create(King, {0, 0, 1}, cfgs::BossData{});
    Ref<MonsterCtrl> dead = Create(Bat, {0, 0, -1});
    dead->Data->CurHp = 0;
    Mgr().RemoveMonster(Create(Golem, {1, 0, 1}).Get());
    Mgr().IceAll();
    MonsterMgr::RegisterDump();
    const engine::DumpRegistry::Provider* provider = engine::DumpRegistry::Find("MonsterMgr");
    ASSERT_NE(provider, nullptr);
    const nlohmann::json dump = (*provider)();
    EXPECT_EQ(dump["count"], 4);
    EXPECT_EQ(dump["live"], 3);
    EXPECT_EQ(dump["kinds"]["1001_1"], 2);
    EXPECT_EQ(dump["kinds"]["1501_1"], 1);
    EXPECT_FALSE(dump["kinds"].contains("1002_1"));
    EXPECT_EQ(dump["bosses"], 1);
    EXPECT_EQ(dump["kills"], 1);
    EXPECT_EQ(dump["boxes"], 0);
    // No Tick follows IceAll, so the full duration is still left.
    EXPECT_FLOAT_EQ(dump["iceLeftTime"].get<float>(), MonsterMgr::IceAllDuration);
}

// ---- boss music

class BossMusicTest : public MonsterMgrTest {
protected:
    // Runs after the base constructor has loaded the fight. The number in a file name is chosen by
    // BgmId for map music and by BossBgm for meet and fight music.
    BossMusicTest() {
        WriteMusic({"bgm_map1", "bgm_meet1", "bgm_fight1", "bgm_meet2", "bgm_fight2"});
        FightMgr::Instance().BgmId = 1;
    }
    static cfgs::BossData Boss(cfgs::MonsterKey key, int bgm) {
        cfgs::BossData b;
        b.MonsterKey = key;
        b.BossBgm = bgm;
        return b;
    }
    // A wave holding these bosses, started now.
    void StartBosses(const std::vector<cfgs::BossData>& bosses) {
        // The wave goes straight to UpdateWave and never enters the tables. The two frames give
        // the boss creations time to finish, so tests can read the count and the music at once.
        cfgs::Wave wave;
        wave.Boss = bosses;
        Mgr().UpdateWave(wave);
        Step(2);
    }
    // Boss entries are recognised by their BossData, and come in the grid's order, which need not
    // be the order of the wave.
    std::vector<Ref<MonsterCtrl>> Bosses() const {
        std::vector<Ref<MonsterCtrl>> out;
        for (const MonsterGrid::Entry& e : Mgr().Grid().All())
            if (e.Ctrl->BossData) out.emplace_back(e.Ctrl);
        return out;
    }
};

// The King is first in the wave, so his BossBgm 2 decides the music and the Queen's 1 is ignored.
// With the two frames of StartBosses the checks fall at 152 and 164 frames, so the change from
// meet to fight music lies between them.
TEST_F(BossMusicTest, OnlyTheFirstOfTwoBossesPlaysItsMusicWhenItIsTheWantedOne) {
    StartBosses({Boss(King, 2), Boss(Queen, 1)});
    EXPECT_EQ(Mgr().BossCount(), 2);
    EXPECT_EQ(PlayingMusic(), "bgm_meet2");
    Seconds(2.5f);
    EXPECT_EQ(PlayingMusic(), "bgm_meet2");
    Seconds(0.2f);
    EXPECT_EQ(PlayingMusic(), "bgm_fight2");
    ASSERT_TRUE(Mgr().WantedBoss());
    EXPECT_EQ(Mgr().WantedBoss()->Id, King.Id);
}

TEST_F(BossMusicTest, KillingTheWantedBossWhileAnotherLivesSwitchesToFightMusicThenTheLastToTheMap) {
    StartBosses({Boss(King, 2), Boss(Queen, 1)});
    Seconds(3);
    std::vector<Ref<MonsterCtrl>> bosses = Bosses();
    ASSERT_EQ(bosses.size(), 2u);
    // Told apart by Id so that the test does not depend on the order in which Bosses lists them.
    MonsterCtrl* king = bosses[0]->Data->Cfg->Id == King.Id ? bosses[0].Get() : bosses[1].Get();
    MonsterCtrl* queen = king == bosses[0].Get() ? bosses[1].Get() : bosses[0].Get();
    Mgr().RemoveMonster(king);
    Step(2);
    // With the wanted boss gone, the music changes to fight track 1, the number of the remaining
    // Queen, and no boss is wanted any more. Only the last removal brings back the map music.
    EXPECT_EQ(PlayingMusic(), "bgm_fight1");
    EXPECT_FALSE(Mgr().WantedBoss());
    Mgr().RemoveMonster(queen);
    Step(2);
    EXPECT_EQ(PlayingMusic(), "bgm_map1");
    EXPECT_EQ(Mgr().BossCount(), 0);
}

TEST_F(BossMusicTest, ABossKilledDuringItsMeetingMusicLeavesTheMapMusicPlaying) {
    StartBosses({Boss(Queen, 1)});
    EXPECT_EQ(PlayingMusic(), "bgm_meet1");
    // The boss dies while the meeting music is still on, so the map music must start and the
    // pending change to the fight music must not replace it.
    Mgr().RemoveMonster(Bosses().at(0).Get());
    Seconds(2);
    EXPECT_EQ(PlayingMusic(), "bgm_map1");
}

// Clear leaves the assigned clip as it is: unlike the removal of the last boss, it does not bring
// back the map music.
TEST_F(BossMusicTest, TheFightMusicDoesNotStartAfterTheFightWasCleared) {
    StartBosses({Boss(Queen, 1)});
    Mgr().Clear();
    Seconds(2);
    EXPECT_EQ(PlayingMusic(), "bgm_meet1");
}

}  // namespace
}  // namespace monstertest
