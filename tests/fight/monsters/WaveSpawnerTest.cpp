// The wave spawner: the initial population, the floor and pulses of the spawn step, the
// 400 ceiling, event rolls, elites and spawn positions.
#include <cmath>

#include <nlohmann/json.hpp>

#include "fight/monsters/MonsterFixture.h"
#include "fight/monsters/MonsterSpawner.h"

namespace monstertest {
namespace {

using engine::Ref;
using engine::Vec3;

// Leaves events and elites empty. MinNum is the floor below which the spawn step refills, and
// interval is the pulse period; tests pass 100 to keep pulses from interfering.
cfgs::Wave Wave(std::vector<cfgs::MonsterKey> list, int minNum, float interval) {
    cfgs::Wave w;
    w.MonsterList = std::move(list);
    w.MinNum = minNum;
    w.Interval = interval;
    return w;
}

// Start enters a fight with a single wave, and the tests then call the manager directly: Init for
// the first population, Tick for one spawn step of a chosen length, UpdateWave for elites and
// events. Fill sets the starting count, so a test can place itself just below the floor, on it or
// at the ceiling, and Kind tells the monsters apart by key.
class WaveSpawnerTest : public MonsterTest {
protected:
    // Level 1 with one wave; the tank at the origin.
    void Start(const cfgs::Wave& wave) {
        Waves = {wave};
        Fight();
    }
    static int Kind(cfgs::MonsterKey key) {
        nlohmann::json kinds = Mgr().Dump()["kinds"];
        // The dump counts monsters under "Id_SubId"; a kind with no entry reads as 0.
        return kinds.value(std::to_string(key.Id) + "_" + std::to_string(key.SubId), 0);
    }
    // Fills the map with n slimes (out of reach of each other's business).
    static void Fill(int n) {
        // The x positions repeat after 50 monsters, running from 0.5 to 0.99. A failed ASSERT
        // leaves only this helper, not the test that called it.
        for (int i = 0; i < n; ++i) ASSERT_TRUE(Create(Slime, {0.5f + 0.01f * static_cast<float>(i % 50), 0, 1}));
    }
};

TEST_F(WaveSpawnerTest, TheInitialPopulationCyclesThroughTheList) {
    // Five monsters from a list of two go slime, bat, slime, bat, slime, hence 3 and 2.
    Start(Wave({Slime, Bat}, 5, 100));
    Mgr().Init();
    Step(2);
    EXPECT_EQ(Mgr().MonsterCount(), 5);
    EXPECT_EQ(Kind(Slime), 3);
    EXPECT_EQ(Kind(Bat), 2);
    for (const MonsterGrid::Entry& e : Mgr().Grid().All()) {
        const float d = e.Ctrl->Position().Magnitude();
        EXPECT_GE(d, MonsterMgr::SpawnMinDistance - 1e-4f);
        EXPECT_LE(d, MonsterMgr::SpawnMaxDistance + 1e-4f);
    }
}

TEST_F(WaveSpawnerTest, BelowTheFloorEveryEntryIsCreatedAndThePulseTimerHolds) {
    Start(Wave({Slime, Bat}, 10, 2));
    Fill(4);
    Mgr().Tick(0.5f);
    // The first bat has to wait for its template to load, so the count is taken two steps later: 4
    // filled plus one of each entry makes 6.
    Step(2);
    EXPECT_EQ(Mgr().MonsterCount(), 6);
    EXPECT_EQ(Kind(Bat), 1);
    EXPECT_FLOAT_EQ(Mgr().SpawnTimer(), 0);
}

TEST_F(WaveSpawnerTest, NoiseRaisesTheFloorAndShortensThePulse) {
    Start(Wave({Slime}, 10, 2));
    // Noise 50 scales the floor to 10 * 1.5 = 15 and the pulse period to 2 / 1.5 = 1.33 seconds.
    Tank().UpdateAttr(cfgs::EAttrKey::Noise, 50);
    Fill(14);
    Mgr().Tick(0.1f);  // 15 > 14: below the floor
    EXPECT_EQ(Mgr().MonsterCount(), 15);
    Mgr().Tick(1.3f);  // at the floor: the pulse timer runs, period 2 / 1.5
    EXPECT_EQ(Mgr().MonsterCount(), 15);
    EXPECT_FLOAT_EQ(Mgr().SpawnTimer(), 1.3f);
    // The timer reaches 1.34, just past the period: one slime is created and the timer starts
    // again from 0.
    Mgr().Tick(0.04f);
    EXPECT_EQ(Mgr().MonsterCount(), 16);
    EXPECT_FLOAT_EQ(Mgr().SpawnTimer(), 0);
}

TEST_F(WaveSpawnerTest, NothingIsCreatedAtTheCeilingWhateverTheFloor) {
    // The floor of 1000 and the short interval both call for more monsters, so only the ceiling
    // can hold the count. The pulse timer does not run there either.
    Start(Wave({Slime}, 1000, 0.1f));
    Fill(MonsterMgr::MaxMonsterNum);
    for (int i = 0; i < 30; ++i) Mgr().Tick(Frame);
    Step(2);
    EXPECT_EQ(Mgr().MonsterCount(), MonsterMgr::MaxMonsterNum);
    EXPECT_FLOAT_EQ(Mgr().SpawnTimer(), 0);
}

TEST_F(WaveSpawnerTest, AnEventHappensWhenItsChanceOverLuckExceedsTheRoll) {
    struct Case {
        int Chance;
        float Luck;
        int LastRoll;  // the highest roll that still lets it happen, -1 for none
    };
    // Chance 50 at luck 2 gives 25, so rolls 0 to 24 pass and 25 does not. The comparison is
    // strict, which is why chance 0 fails even on roll 0.
    for (const Case& c : {Case{50, 2, 24}, Case{100, 1, 99}, Case{30, 1, 29}, Case{0, 1, -1}, Case{10, 0.5f, 19}}) {
        for (int roll = 0; roll < 100; ++roll)
            EXPECT_EQ(MonsterMgr::EventHappens(c.Chance, c.Luck, roll), roll <= c.LastRoll)
                << c.Chance << " / " << c.Luck << " at " << roll;
    }
}

TEST_F(WaveSpawnerTest, TheWaveStartCreatesItsElitesAndOnlyTheEventsThatHappen) {
    // An empty list with floor 0 creates nothing by itself, so the counts below come from the
    // second wave alone.
    Start(Wave({}, 0, 100));
    cfgs::Wave wave;
    wave.Elite = {Golem, Golem};
    cfgs::MapEvent sure, never;
    sure.MonsterKey = Bat;
    sure.SpawnType = cfgs::ESpawnType::Normal;
    sure.Chance = 100;
    sure.Repeat = 0;
    never = sure;
    never.Chance = 0;
    wave.EventList = {sure, never};
    Mgr().UpdateWave(wave);
    Step(2);
    EXPECT_EQ(Kind(Golem), 2);
    EXPECT_EQ(Kind(Bat), 1);
    EXPECT_EQ(Mgr().EventCount(), 1);  // a Normal event stays listed after its timer ends
}

TEST_F(WaveSpawnerTest, SpawnPositionsOnAHorizontalLevelStayOnTheStrip) {
    Start(Wave({}, 0, 100));
    cfgs::Level strip = LevelRow;
    strip.SpawnType = cfgs::ELevelSpawnType::Horizontal;
    FightMgr::Instance().LevelCfg = &strip;
    // Off the origin on both axes: the strip limits the absolute z, while the distance along x is
    // measured from the tank.
    TankNode()->SetPosition({10, 0, 2});
    int left = 0;
    for (int i = 0; i < 400; ++i) {
        const Vec3 p = MonsterMgr::GetRandomSpawnPos();
        EXPECT_LE(std::fabs(p.z), MonsterMgr::StripHalfHeight);
        const float dx = std::fabs(p.x - 10);
        EXPECT_GE(dx, MonsterMgr::SpawnMinDistance);
        EXPECT_LE(dx, MonsterMgr::SpawnMaxDistance);
        left += p.x < 10;
        const Vec3 box = MonsterMgr::GetRandomSpawnPosBox();
        EXPECT_FLOAT_EQ(std::fabs(box.z), MonsterMgr::BoxStripZ);
    }
    // An even split of 400 draws averages 200 with a standard deviation of 10, so these bounds lie
    // five deviations out.
    EXPECT_GT(left, 150);  // both sides are used
    EXPECT_LT(left, 250);
}

TEST_F(WaveSpawnerTest, OpenFieldSpawnsSurroundTheTank) {
    Start(Wave({}, 0, 100));
    TankNode()->SetPosition({-3, 0, 7});
    int quadrants[4] = {};
    for (int i = 0; i < 400; ++i) {
        const Vec3 p = MonsterMgr::GetRandomSpawnPos() - Vec3{-3, 0, 7};
        EXPECT_NEAR(p.y, 0, 1e-6f);
        EXPECT_GE(p.Magnitude(), MonsterMgr::SpawnMinDistance - 1e-4f);
        EXPECT_LE(p.Magnitude(), MonsterMgr::SpawnMaxDistance + 1e-4f);
        // Bit 0 is set for x at or right of the tank and bit 1 for z at or above it, so (-3, 0, 2)
        // counts in quadrant 2. An even spread puts about 100 in each.
        ++quadrants[(p.x >= 0 ? 1 : 0) + (p.z >= 0 ? 2 : 0)];
    }
    for (int q : quadrants) EXPECT_GT(q, 60);
}

}  // namespace
}  // namespace monstertest
