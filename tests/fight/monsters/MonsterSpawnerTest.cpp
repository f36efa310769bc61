// Scripted events: their groups, repeats and removal, and every formation's placement,
// movement, lifetime and exemption from relocation.
#include <cmath>
#include <set>

#include "fight/monsters/MonsterFixture.h"
#include "fight/monsters/MonsterSpawner.h"

namespace monstertest {
namespace {

using cfgs::EMonsterMoveType;
using cfgs::ESpawnType;
using engine::Ref;
using engine::Vec3;

// Drives scripted events through the manager's own entry point. Run wraps one event in a wave and
// hands it to UpdateWave, and the first group already stands when that call returns, provided the
// monster's pool exists. Seconds then advances time for repeats, movement and old age, while All
// reads the living monsters back from the grid. Checks that measure a distance or angle from the
// world origin need the tank to stay there.
class MonsterSpawnerTest : public MonsterTest {
protected:
    MonsterSpawnerTest() {
        Fight();
        // The pool exists from here on, so formations create their monsters at once.
        Mgr().RemoveMonster(Create(Slime, {1, 0, 0}).Get());
        // Init comes after the warm-up, so a test starts from a reset manager and not from one
        // that has already made and removed a slime.
        Mgr().Init();
    }
    // Chance 100 keeps the event roll out of these tests: at luck 1 it beats every roll from 0 to
    // 99. Repeat counts the groups after the first, so the default of 0 means one group.
    static cfgs::MapEvent Event(ESpawnType type, int num, int repeat = 0, float delay = 1, int duration = 5) {
        cfgs::MapEvent e;
        e.MonsterKey = Slime;
        e.SpawnType = type;
        e.Num = num;
        e.Chance = 100;
        e.Repeat = repeat;
        e.Delay = delay;
        e.Duration = duration;
        return e;
    }
    static void Run(const cfgs::MapEvent& e) {
        cfgs::Wave wave;
        wave.EventList = {e};
        Mgr().UpdateWave(wave);
    }
    // The pointers are raw and good only while their monsters live, so tests call this again after
    // letting monsters die or resetting the manager. Tests that index the result rely on the grid
    // listing a group in creation order.
    static std::vector<MonsterCtrl*> All() {
        std::vector<MonsterCtrl*> out;
        for (const MonsterGrid::Entry& e : Mgr().Grid().All()) out.push_back(e.Ctrl);
        return out;
    }
    // atan2 gives -180 to 180 degrees; negative results are moved up a turn, so (0, 0, -1) reads
    // as 270 and not -90.
    static float Angle(Vec3 p) {
        float a = std::atan2(p.z, p.x) * engine::Rad2Deg;
        return a < 0 ? a + 360 : a;
    }
};

TEST_F(MonsterSpawnerTest, ARepeatZeroEventMakesOneGroupThenRemovesItself) {
    Run(Event(ESpawnType::Surround, 4, 0));
    EXPECT_EQ(Mgr().MonsterCount(), 4);
    EXPECT_EQ(Mgr().EventCount(), 0);
    // Three delays pass without a second group, and the lifetime of 5 seconds has not run out, so
    // the count can only change through a wrong repeat.
    Seconds(3);
    EXPECT_EQ(Mgr().MonsterCount(), 4);
}

TEST_F(MonsterSpawnerTest, RepeatTwoMakesThreeGroupsDelaySecondsApart) {
    // Duration 0 gives the monsters no end of life, so the groups add up: 3 at once, 6 after 1
    // second, 9 after 2.
    Run(Event(ESpawnType::SurroundMini, 3, 2, 1, 0));
    EXPECT_EQ(Mgr().MonsterCount(), 3);
    EXPECT_EQ(Mgr().EventCount(), 1);
    Seconds(0.9f);
    EXPECT_EQ(Mgr().MonsterCount(), 3);
    Seconds(0.2f);
    EXPECT_EQ(Mgr().MonsterCount(), 6);
    Seconds(1);
    EXPECT_EQ(Mgr().MonsterCount(), 9);
    // The event leaves the list together with its last group, not one delay later.
    EXPECT_EQ(Mgr().EventCount(), 0);
    Seconds(2);
    EXPECT_EQ(Mgr().MonsterCount(), 9);
}

TEST_F(MonsterSpawnerTest, SurroundPlacesFourOnTheRightTopLeftAndBottom) {
    // A tank away from the origin shows that the ring is centred on the tank: with radius 4 the
    // first monster stands at 2 + 4 = 6, and the others follow in quarter turns.
    TankNode()->SetPosition({2, 0, -1});
    Run(Event(ESpawnType::Surround, 4));
    std::vector<MonsterCtrl*> all = All();
    ASSERT_EQ(all.size(), 4u);
    const Vec3 expected[] = {{6, 0, -1}, {2, 0, 3}, {-2, 0, -1}, {2, 0, -5}};
    for (int i = 0; i < 4; ++i) {
        const Vec3 p = all[static_cast<size_t>(i)]->Position();
        EXPECT_NEAR(p.x, expected[i].x, 1e-4f) << i;
        EXPECT_NEAR(p.z, expected[i].z, 1e-4f) << i;
    }
}

// Every formation but Normal: lifetime = Duration, never relocated, and its own mode.
TEST_F(MonsterSpawnerTest, EachFormationPlacesAndMovesItsMonstersItsWay) {
    struct Case {
        ESpawnType Type;
        EMonsterMoveType Move;
        float MinDistance, MaxDistance;  // from the tank, which stays at the origin
    };
    const float ring = MonsterSpawner::RingRadius, mini = MonsterSpawner::SmallRingRadius;
    // A cluster's centre lies between the two spawn distances and its members up to ClusterRadius
    // from that centre, so the bounds for a member widen by that radius on both sides.
    const float near = MonsterMgr::SpawnMinDistance - MonsterSpawner::ClusterRadius;
    const float far = MonsterMgr::SpawnMaxDistance + MonsterSpawner::ClusterRadius;
    for (const Case& c : {Case{ESpawnType::RangeRandom, EMonsterMoveType::Line, near, far},
                          Case{ESpawnType::RangeSpawn, EMonsterMoveType::Track, near, far},
                          Case{ESpawnType::Surround, EMonsterMoveType::Track, ring, ring},
                          Case{ESpawnType::SurroundMini, EMonsterMoveType::Track, mini, mini},
                          Case{ESpawnType::SurroundScale, EMonsterMoveType::LineYoyo, ring, ring},
                          Case{ESpawnType::HorSwarm, EMonsterMoveType::HorWave, 2.72f, 4.8f},
                          Case{ESpawnType::HorWall, EMonsterMoveType::HorWave, 2.72f, 4.8f},
                          Case{ESpawnType::Arc, EMonsterMoveType::Track, ring, ring}}) {
        // Clears the previous formation, so that All returns just the six monsters of this one.
        Mgr().Init();
        // A duration of 7, unlike the helper's default of 5, shows that the lifetime comes from
        // the event.
        Run(Event(c.Type, 6, 0, 1, 7));
        std::vector<MonsterCtrl*> all = All();
        ASSERT_EQ(all.size(), 6u) << static_cast<int>(c.Type);
        for (MonsterCtrl* m : all) {
            const float d = m->Position().Magnitude();
            EXPECT_GE(d, c.MinDistance - 1e-3f) << static_cast<int>(c.Type);
            EXPECT_LE(d, c.MaxDistance + 1e-3f) << static_cast<int>(c.Type);
            EXPECT_EQ(m->MoveType(), c.Move) << static_cast<int>(c.Type);
            EXPECT_FLOAT_EQ(m->LifeTime, 7);
            EXPECT_TRUE(m->DisableResetPos);
        }
        // Two members on opposite edges of the cluster are two radii apart, the largest gap there
        // can be.
        if (c.Type == ESpawnType::RangeRandom || c.Type == ESpawnType::RangeSpawn) {
            for (MonsterCtrl* a : all)
                for (MonsterCtrl* b : all)
                    EXPECT_LE((a->Position() - b->Position()).Magnitude(), 2 * MonsterSpawner::ClusterRadius + 1e-4f);
        }
        if (c.Type == ESpawnType::Arc)
            for (size_t i = 1; i < all.size(); ++i) {
                float step = Angle(all[i]->Position()) - Angle(all[i - 1]->Position());
                // An arc may cross the positive x axis: from 359.5 to 0.5 degrees the difference
                // is -359, and a full turn more gives the real step of 1.
                if (step < -180) step += 360;
                EXPECT_NEAR(step, 1, 1e-2f);
            }
        if (c.Type == ESpawnType::HorSwarm || c.Type == ESpawnType::HorWall)
            for (MonsterCtrl* m : all) {
                EXPECT_LE(std::fabs(m->Position().z), MonsterMgr::StripHalfHeight);
                EXPECT_EQ(m->Position().x > 0, all[0]->Position().x > 0);  // one side per group
            }
    }
}

TEST_F(MonsterSpawnerTest, ALineGroupFliesStraightAtWhereTheTankWas) {
    Run(Event(ESpawnType::RangeRandom, 3));
    std::vector<MonsterCtrl*> all = All();
    ASSERT_EQ(all.size(), 3u);
    // The tank stands at the origin, so this position is also the direction away from it. A dot
    // product below -0.9 allows about 25 degrees between the flight and the straight way to the
    // tank.
    const Vec3 before = all[0]->Position();
    Seconds(1);
    const Vec3 moved = all[0]->Position() - before;
    EXPECT_NEAR(moved.Magnitude(), 1, 0.02f);  // 1 unit per second
    // Along the line from the group's centre to the tank, so roughly toward the tank.
    EXPECT_LT(Vec3::Dot(moved.Normalized(), before.Normalized()), -0.9f);
}

TEST_F(MonsterSpawnerTest, ASwarmKeepsItsDirectionForEveryGroupAndAWallRollsItEachTime) {
    // Runs twelve groups, the first and eleven repeats, and returns how many sides they came from:
    // 1 if all shared a side, 2 if both were used.
    auto sides = [this](ESpawnType type) {
        Mgr().Init();
        Run(Event(type, 2, 11, 0.5f));
        std::set<int> seen;
        for (int group = 0; group < 12; ++group) {
            // Counts just the newest group. Older ones are at least half a second old and may have
            // crossed to the other side of the tank by now.
            for (MonsterCtrl* m : All())
                if (m->CurLifeTime() < 0.01f) seen.insert(m->Position().x > 0 ? 1 : -1);
            Seconds(0.5f);
        }
        return seen.size();
    };
    EXPECT_EQ(sides(ESpawnType::HorSwarm), 1u);
    EXPECT_EQ(sides(ESpawnType::HorWall), 2u);
}

TEST_F(MonsterSpawnerTest, ANormalEventMakesOneChaserPerCallAndStaysListed) {
    // Num 5 has no effect on a Normal event. The first call and two repeats make one monster each,
    // three in all by 2 seconds.
    Run(Event(ESpawnType::Normal, 5, 2, 1));
    EXPECT_EQ(Mgr().MonsterCount(), 1);
    Seconds(2.1f);
    EXPECT_EQ(Mgr().MonsterCount(), 3);
    Seconds(2);
    EXPECT_EQ(Mgr().MonsterCount(), 3);
    EXPECT_EQ(Mgr().EventCount(), 1);
    for (MonsterCtrl* m : All()) {
        EXPECT_EQ(m->MoveType(), EMonsterMoveType::Track);
        EXPECT_FLOAT_EQ(m->LifeTime, 0);
        EXPECT_FALSE(m->DisableResetPos);
    }
}

TEST_F(MonsterSpawnerTest, ClearStopsAGroupStillLoadingItsTemplate) {
    cfgs::MapEvent e = Event(ESpawnType::Surround, 4);
    e.MonsterKey = Bat;  // no pool yet: the first creation waits for its load
    Run(e);
    EXPECT_EQ(Mgr().EventCount(), 1);
    Mgr().Clear();
    // Gives the pending load time to finish; a group that outlived Clear would show up here.
    Seconds(1);
    EXPECT_EQ(Mgr().MonsterCount(), 0);
    EXPECT_EQ(Mgr().EventCount(), 0);
}

TEST_F(MonsterSpawnerTest, FormationMonstersDieOfOldAgeAsKillsWithoutRelocation) {
    Run(Event(ESpawnType::Surround, 2, 0, 1, 5));
    // Moved only after the event ran, since the ring forms around the tank's position at that
    // moment.
    TankNode()->SetPosition({20, 0, 0});  // far away: no relocation for these
    Seconds(4.9f);
    EXPECT_EQ(Mgr().MonsterCount(), 2);
    // Still chasing from afar: a relocation would have put them within 4 units.
    for (MonsterCtrl* m : All()) EXPECT_GT((m->Position() - TankNode()->Position()).Magnitude(), 10);
    // Takes the age from 4.9 to 5.1 seconds, past the lifetime of 5.
    Seconds(0.2f);
    EXPECT_EQ(Mgr().MonsterCount(), 0);
    EXPECT_EQ(Mgr().KillCount(), 2);
}

}  // namespace
}  // namespace monstertest
