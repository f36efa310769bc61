// Weapons 1001 to 1010 with their real classes and templates: where each shot goes and
// what its bullet does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "fight/TankCtrl.h"
#include "fight/bullets/BulletCtrl1004.h"
#include "fight/bullets/BulletCtrl1005.h"
#include "fight/bullets/BulletCtrl1006.h"
#include "fight/bullets/BulletCtrl1009.h"
#include "fight/weapons/WeaponCtrl1007.h"
#include "fight/weapons/WeaponCtrl1009.h"
#include "fight/weapons/WeaponFixture.h"

namespace weapontest {
namespace {

using cfgs::EAttrKey;
using engine::Vec3;
using monstertest::Golem;

// Base of the 1001 to 1010 cases. It adds a sprite flip to the volley fixture, for cases where the
// result depends on the side the tank faces.
class BasicWeaponsTest : public VolleyTest {
protected:
    // Adds a renderer to the tank's node and hands it to the tank as Spr, so a weapon that asks
    // the tank for its side sees the flip. The caller does this before Mount, so that the first
    // volley already goes out with it.
    void MirrorTank(bool mirrored) {
        auto* spr = TankNode()->AddComponent<engine::SpriteRenderer>();
        spr->SetFlipX(mirrored);
        _tank->Spr = spr;
    }
};

// ---- 1001

class Weapon1001Test : public BasicWeaponsTest, public testing::WithParamInterface<bool> {};

TEST_P(Weapon1001Test, AVolleyAlternatesSidesStackedUpTheScreen) {
    bool mirrored = GetParam();
    Use(1001, 3);
    Arm();
    MirrorTank(mirrored);
    Mount(1001);
    std::vector<BulletCtrl*> slashes = AwaitBullets("1001", 3);
    ASSERT_EQ(slashes.size(), 3u);
    // Each slash stands 0.08 higher than the one before, so sorting by z puts them in stacking
    // order without relying on the order of the returned list.
    std::sort(slashes.begin(), slashes.end(),
              [](BulletCtrl* a, BulletCtrl* b) { return a->GetNode()->Position().z < b->GetNode()->Position().z; });
    // The side is read from the sign of the x scale: unmirrored the three slashes give 1, -1, 1,
    // mirrored -1, 1, -1.
    float first = mirrored ? -1.0f : 1.0f;
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(slashes[i]->GetNode()->Position().z, 0.08f * i, 1e-5) << i;
        EXPECT_FLOAT_EQ(slashes[i]->GetNode()->LocalScale().x, i % 2 == 0 ? first : -first) << i;
    }
    // Ended by their animation.
    Seconds(0.5f);
    EXPECT_TRUE(Bullets("1001").empty());
}

INSTANTIATE_TEST_SUITE_P(Mirrored, Weapon1001Test, testing::Bool());

// ---- 1002

TEST_F(BasicWeaponsTest, Weapon1002AimsAtTheNearestMonsterAndFiresNothingWithoutOne) {
    // The weapon first runs five frames with nobody to aim at. The monsters come afterwards, so
    // the shell found later can't be a leftover.
    Use(1002, 1);
    Arm();
    Mount(1002);
    Step(5);
    EXPECT_TRUE(Bullets("1002").empty());

    // This one is sqrt(1 + 0.25) = 1.118 away, the other 2, so the shell has to go toward (1,
    // 0.5), which normalizes to about (0.894, 0.447).
    Create(Golem, {1.0f, 0, 0.5f});
    Create(Golem, {-2.0f, 0, 0});
    WeaponCtrl* w = _tank->WeaponList[0].Get();
    // The volley is started by hand, so the case doesn't have to wait for the cooldown.
    w->_atk();
    std::vector<BulletCtrl*> shells = AwaitBullets("1002", 1);
    ASSERT_EQ(shells.size(), 1u);
    Vec3 dir = shells[0]->Data->Dir;
    EXPECT_NEAR(dir.x, 1 / std::sqrt(1.25f), 1e-4);
    EXPECT_NEAR(dir.z, 0.5f / std::sqrt(1.25f), 1e-4);
    EXPECT_FLOAT_EQ(shells[0]->Data->Spd, 3);
}

// ---- 1003

TEST_F(BasicWeaponsTest, Weapon1003FliesAlongTheLastDirectionWithSidewaysSpreadOnlyInAVolley) {
    Use(1003, 1);
    Arm();
    // LastDir has two components, and the second one becomes z in the world: {0, 1} must give a
    // shot with Dir.z = 1.
    _tank->LastDir = {0, 1};
    Mount(1003);
    std::vector<BulletCtrl*> one = AwaitBullets("1003", 1);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_FLOAT_EQ(one[0]->Data->Dir.z, 1);
    EXPECT_FLOAT_EQ(one[0]->GetNode()->Position().x, 0);  // m = 0: no spread

    // The count is raised in the row and the weapon pointed at that row before the next volley,
    // which therefore fires five shots instead of one.
    Attrs[0].Num = 5;
    WeaponCtrl* w = _tank->WeaponList[0].Get();
    w->AttrCfg = &Attrs[0];
    w->_atk();
    Step();
    std::vector<BulletCtrl*> five = Bullets("1003");
    // The first shot is still in flight: 1 + 5 = 6.
    ASSERT_EQ(five.size(), 6u);
    float spread = 0;
    // The shots fly along z, so x still shows the sideways offset they started with. The earlier
    // shot sits at x = 0 and can't raise the maximum.
    for (BulletCtrl* b : five) spread = std::max(spread, std::abs(b->GetNode()->Position().x));
    EXPECT_LE(spread, 0.08f + 1e-5f);  // (5 - 1) x 0.02 across the way up
    // The upper bound alone would also hold for five shots on one line, so some offset is required
    // as well.
    EXPECT_GT(spread, 0);
}

// ---- 1004

TEST_F(BasicWeaponsTest, Weapon1004ThrowsUpTheScreenLeaningTowardTheFacingSideAndFallsBack) {
    Use(1004, 4, 2);
    Arm();
    // Has to be set before the weapon is mounted, since the first volley's throw speed of 2 x 1.5
    // = 3 is checked below.
    SetAttr(EAttrKey::BSpdAdd, 50);
    Mount(1004);
    std::vector<BulletCtrl*> bombs = AwaitBullets("1004", 4);
    ASSERT_EQ(bombs.size(), 4u);
    std::vector<float> spdX;
    for (BulletCtrl* b : bombs) spdX.push_back(static_cast<BulletCtrl1004*>(b)->SpdX);
    std::sort(spdX.begin(), spdX.end());
    // Not mirrored the tank faces -X: 0, -0.2, -0.4, -0.6.
    EXPECT_NEAR(spdX[0], -0.6f, 1e-5);
    EXPECT_NEAR(spdX[3], 0, 1e-5);
    auto* straight = static_cast<BulletCtrl1004*>(*std::find_if(bombs.begin(), bombs.end(), [](BulletCtrl* b) {
        return static_cast<BulletCtrl1004*>(b)->SpdX == 0;
    }));
    float z0 = straight->GetNode()->Position().z;
    EXPECT_NEAR(straight->SpdZ, 3, 0.1f);  // 2 x 1.5, less the pull of a frame or two
    Seconds(0.5f);
    EXPECT_GT(straight->GetNode()->Position().z, z0);
    // Two seconds after the throw the speed is about 3 - 2.94 x 2 = -2.9, well below zero.
    Seconds(1.5f);  // past the top (3 / 2.94 s): falling
    EXPECT_LT(straight->SpdZ, 0);
}

// ---- 1005

TEST_F(BasicWeaponsTest, Weapon1005AimsOneBladeAtEachOfTheNearestMonstersOnly) {
    // Five blades are allowed but only two monsters stand there, so the volley must end after two.
    Use(1005, 5, 2);
    Arm();
    Create(Golem, {1.0f, 0, 0});
    Create(Golem, {0, 0, 1.0f});
    WeaponCtrl* w = Mount(1005);
    std::vector<BulletCtrl*> blades = AwaitBullets("1005", 2);
    // A few more frames give a third blade the chance to appear before the count is taken.
    Step(3);
    EXPECT_EQ(Bullets("1005").size(), 2u);
    EXPECT_EQ(w->BulletIdx, 2);
    // It slows down by 1.96 units/s every second, stops and comes back.
    float spd = blades[0]->Data->Spd;
    Seconds(0.5f);
    EXPECT_NEAR(blades[0]->Data->Spd, spd - 0.98f, 0.02f);
    Seconds(1.5f);
    // After two seconds in all, a start of about 2 has lost 1.96 x 2 = 3.92, which leaves a
    // negative speed: the blade is on its way back.
    EXPECT_LT(blades[0]->Data->Spd, 0);
}

TEST_F(BasicWeaponsTest, Weapon1005StartsNoVolleyWithoutAMonster) {
    Use(1005, 3);
    Arm();
    WeaponCtrl* w = Mount(1005);
    Step(5);
    EXPECT_TRUE(Bullets("1005").empty());
    // BulletIdx moves on with each blade, as the case above shows. Zero means that the volley
    // never began, not merely that its blades are missing.
    EXPECT_EQ(w->BulletIdx, 0);
}

// ---- 1006

TEST_F(BasicWeaponsTest, Weapon1006SpacesItsBladesEvenlyOnTheOrbit) {
    Use(1006, 4);
    Arm();
    Mount(1006);
    std::vector<BulletCtrl*> blades = AwaitBullets("1006", 4);
    ASSERT_EQ(blades.size(), 4u);
    std::vector<float> angles;
    for (BulletCtrl* b : blades) angles.push_back(static_cast<BulletCtrl1006*>(b)->GetNode()->LocalEulerAngles().y);
    // Sorted, neighbours can be compared by their difference, which cancels the turn the blades
    // share. Three gaps of 90 leave 90 for the fourth.
    std::sort(angles.begin(), angles.end());
    // They have turned by the same small amount since they were placed.
    for (int i = 1; i < 4; ++i) EXPECT_NEAR(angles[i] - angles[i - 1], 90, 0.01f);
    // 3 units/s on an orbit of 0.4: 429.7 degrees a second.
    EXPECT_NEAR(static_cast<BulletCtrl1006*>(blades[0])->AngleDeg, 3 / 0.4f * 57.29578f, 0.01f);
}

TEST_F(BasicWeaponsTest, Weapon1006HitsAMonsterOncePerBladeInAHitWindow) {
    cfgs::WeaponAttr& row = Use(1006, 2, 2.5f);  // a turn a second, blades half a turn apart
    // Long enough for the blades to outlast the whole case, which runs for a little over three
    // seconds at most.
    row.Duration = 6;
    Arm();
    engine::Ref<MonsterCtrl> golem = Create(Golem, {0.4f, 0, 0});
    Mount(1006);
    int frames = 0;
    // Stops on the frame of the first hit, so that the times below count from there. Thirty frames
    // are half a second, in which a blade covers half a turn, and the other blade is only half a
    // turn away.
    for (; frames < 30 && golem->Data->CurHp == 100; ++frames) Step();
    ASSERT_EQ(golem->Data->CurHp, 90);
    // Within the window of 1.7 s each blade passes the monster twice but hits it once.
    Seconds(1.6f);
    EXPECT_EQ(golem->Data->CurHp, 80);
    // The window over, both blades hit again on their next pass.
    Seconds(1.2f);
    EXPECT_LE(golem->Data->CurHp, 70);
}

// ---- 1007

TEST(Weapon1007FanTest, TheFanOpensAroundTheAimWithAFixedTwoDegreesForEvenVolleys) {
    // The second argument only has to be odd or even here: five angles are asked for with 3. Odd
    // volleys start on the aim and step out by 4 on alternate sides. Even ones start at 2 on
    // either side, then 2 + 4 = 6.
    std::vector<float> odd, even;
    for (int i = 0; i < 5; ++i) odd.push_back(WeaponCtrl1007::FanAngle(i, 3, 4));
    for (int i = 0; i < 4; ++i) even.push_back(WeaponCtrl1007::FanAngle(i, 4, 4));
    EXPECT_EQ(odd, (std::vector<float>{0, 4, -4, 8, -8}));
    EXPECT_EQ(even, (std::vector<float>{2, -2, 6, -6}));
}

TEST_F(BasicWeaponsTest, Weapon1007FansItsShotsAroundTheDirectionToAMonster) {
    Use(1007, 3);
    Arm();
    // The monster stands on +X, so the aim is at 0 degrees and the measured angles are the fan
    // angles themselves.
    Create(Golem, {1.0f, 0, 0});
    Mount(1007);
    std::vector<BulletCtrl*> darts = AwaitBullets("1007", 3);
    ASSERT_EQ(darts.size(), 3u);
    std::vector<float> angles;
    for (BulletCtrl* b : darts) angles.push_back(std::atan2(b->Data->Dir.z, b->Data->Dir.x) * 57.29578f);
    std::sort(angles.begin(), angles.end());
    EXPECT_NEAR(angles[0], -4, 1e-3);
    EXPECT_NEAR(angles[1], 0, 1e-3);
    EXPECT_NEAR(angles[2], 4, 1e-3);
}

// ---- 1008

struct DebuffCase {
    // The values before the Want fields set up the monster, and those are expected after a single
    // hit. Knockback and ExtKnockback together may not exceed MaxKb: with 3, 1 and 1.9, a step of
    // 0.3 stops at 2. ExtFreeze gains 0.1 but stops at ResF. ResDb blocks both.
    int MaxKb;
    float Knockback, ExtKnockback, ResF, ExtFreeze;
    bool ResDb;
    float WantKnockback, WantFreeze;
};

class Weapon1008Test : public BasicWeaponsTest, public testing::WithParamInterface<DebuffCase> {};

TEST_P(Weapon1008Test, TheAuraMakesMonstersEasierToPushAndFreezeWithinTheirLimits) {
    const DebuffCase& c = GetParam();
    Use(1008, 1);
    // The limits go into the Golem's row before the monster is created from it. The Ext values
    // belong to the single monster and are set on it afterwards.
    Monsters[2].MaxKb = c.MaxKb;
    Monsters[2].Knockback = c.Knockback;
    Monsters[2].ResF = c.ResF;
    Monsters[2].ResDb = c.ResDb;
    Arm();
    engine::Ref<MonsterCtrl> golem = Create(Golem, {0.3f, 0, 0});
    golem->Data->ExtKnockback = c.ExtKnockback;
    golem->Data->ExtFreeze = c.ExtFreeze;
    Mount(1008);
    // Ends with the first hit, because a second one would add another step to both values.
    for (int i = 0; i < 10 && golem->Data->CurHp == 100; ++i) Step();
    ASSERT_EQ(golem->Data->CurHp, 90);
    EXPECT_NEAR(golem->Data->ExtKnockback, c.WantKnockback, 1e-5);
    EXPECT_NEAR(golem->Data->ExtFreeze, c.WantFreeze, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Limits, Weapon1008Test,
                         testing::Values(DebuffCase{3, 1, 0, 1, 0, false, 0.3f, 0.1f},       // full steps
                                         DebuffCase{3, 1, 1.9f, 0.05f, 0, false, 2, 0.05f},  // capped
                                         DebuffCase{1, 1, 0, 0, 0, false, 0, 0},             // at the limit
                                         DebuffCase{3, 1, 0, 1, 0, true, 0, 0}));            // resists

TEST_F(BasicWeaponsTest, Weapon1008WithACooldownOfZeroKeepsOneAuraNotAPile) {
    Use(1008, 1).Cd = 0;
    Arm();
    Mount(1008);
    Step(30);
    // In thirty frames a new aura per frame would make a pile of thirty. Two are tolerated, and
    // the next check makes sure the aura hasn't vanished altogether.
    EXPECT_LE(Bullets("1008").size(), 2u);
    EXPECT_GE(Bullets("1008").size(), 1u);
}

// ---- 1009

TEST_F(BasicWeaponsTest, Weapon1009AimsItsFirstShellAtTheNearestMonsterAndTheRestAroundTheTank) {
    Use(1009, 3);
    Arm();
    SetAttr(EAttrKey::AtkAreaAdd, 50);
    engine::Ref<MonsterCtrl> golem = Create(Golem, {2.0f, 0, 1.0f});
    auto* w = static_cast<WeaponCtrl1009*>(Mount(1009));
    Step();
    ASSERT_EQ(w->_targetPosList.size(), 3u);
    EXPECT_LT(Vec3::Distance(w->_targetPosList[0], golem->Position()), 1e-5);
    // The attack area bonus of 50 widens the circle of 1 to 1.5.
    for (int i = 1; i < 3; ++i) EXPECT_NEAR(Vec3::Distance(w->_targetPosList[i], _tank->Position()), 1.5f, 1e-4);
}

TEST_F(BasicWeaponsTest, Weapon1009GoesRoundTheCircleAcrossVolleysFromFourShellsOn) {
    Use(1009, 4);
    Arm();
    auto* w = static_cast<WeaponCtrl1009*>(Mount(1009));
    // atan2 gives -180 to 180, so 210 arrives as -150 and is shifted by 360. The limit of -0.5
    // keeps a tiny negative rounding error at 0 instead of turning it into 360.
    auto angleOf = [](Vec3 p) {
        float a = std::atan2(p.z, p.x) * 57.29578f;
        return std::lround(a < -0.5f ? a + 360 : a);
    };
    std::vector<long> angles;
    for (int volley = 0; volley < 2; ++volley) {
        // The two volleys follow each other without a frame between them. Four shells at 30
        // degrees cover 0 to 90, and the second volley must go on at 120 rather than start over.
        w->_atk();
        for (Vec3 p : w->_targetPosList) angles.push_back(angleOf(p));
    }
    EXPECT_EQ(angles, (std::vector<long>{0, 30, 60, 90, 120, 150, 180, 210}));
}

TEST_F(BasicWeaponsTest, Weapon1009LeavesAZoneThatHitsWhatIsInsideEveryHalfSecond) {
    cfgs::WeaponAttr& row = Use(1009, 1);
    row.Duration = 2;
    Arm();
    engine::Ref<MonsterCtrl> golem = Create(Golem, {0.6f, 0, 0});
    Mount(1009);
    Seconds(0.4f);  // the shell is still flying
    EXPECT_EQ(golem->Data->CurHp, 100);
    EXPECT_TRUE(Bullets("1009").empty());
    Seconds(0.2f);  // landed: the first tick two frames later
    ASSERT_EQ(Bullets("1009").size(), 1u);
    EXPECT_EQ(golem->Data->CurHp, 90);
    Seconds(1.0f);
    // Two more ticks in this second: 90 - 2 x 10.
    EXPECT_EQ(golem->Data->CurHp, 70);
    Seconds(1.0f);  // the zone ended after 2 s: no more ticks
    EXPECT_TRUE(Bullets("1009").empty());
    // Four ticks fit into the two seconds, at 0, 0.5, 1 and 1.5 s after landing: 100 - 4 x 10.
    EXPECT_EQ(golem->Data->CurHp, 60);
}

// ---- 1010

struct BounceCase {
    const char* Name;
    // Only x and y are used, as fractions of the view from 0 to 1. The test takes the depth from
    // the camera instead.
    engine::Vec3 Viewport;  // where the ball stands before the step
    engine::Vec3 Dir;
    float WantX, WantZ;     // signs of the direction after the step
};

class Weapon1010Test : public BasicWeaponsTest, public testing::WithParamInterface<BounceCase> {};

TEST_P(Weapon1010Test, TheBallBouncesOffTheEdgesItReaches) {
    const BounceCase& c = GetParam();
    Use(1010, 1).Duration = 10;
    Arm();
    Mount(1010);
    std::vector<BulletCtrl*> balls = AwaitBullets("1010", 1);
    ASSERT_EQ(balls.size(), 1u);
    BulletCtrl* ball = balls[0];
    const engine::Camera& cam = engine::Camera::Main();
    // The depth of the world origin is used, so that the viewport point is turned into a world
    // position at the distance where the fight takes place.
    Vec3 start = cam.ViewportToWorld({c.Viewport.x, c.Viewport.y, cam.WorldToViewport({}).z});
    ball->GetNode()->SetPosition({start.x, 0, start.z});
    ball->Data->Dir = c.Dir.Normalized();
    // One frame is enough to reach the edge: at 0.999 the ball is a thousandth of the view away
    // from it, far less than it moves in a frame.
    Step();
    EXPECT_EQ(ball->Data->Dir.x > 0, c.WantX > 0) << c.Name;
    EXPECT_EQ(ball->Data->Dir.z > 0, c.WantZ > 0) << c.Name;
    // Turning round isn't enough: the ball must not be left beyond the left or right edge either.
    Vec3 vp = cam.WorldToViewport(ball->GetNode()->Position());
    EXPECT_GE(vp.x, -1e-4f) << c.Name;
    EXPECT_LE(vp.x, 1 + 1e-4f) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(Edges, Weapon1010Test,
                         testing::Values(BounceCase{"right edge", {0.999f, 0.5f, 0}, {1, 0, 0.5f}, -1, 1},
                                         BounceCase{"top edge", {0.5f, 0.999f, 0}, {0.5f, 0, 1}, 1, -1},
                                         BounceCase{"corner", {0.999f, 0.001f, 0}, {1, 0, -1}, -1, 1},
                                         BounceCase{"inside", {0.5f, 0.5f, 0}, {1, 0, 1}, 1, 1}),
                         [](const testing::TestParamInfo<BounceCase>& info) {
                             // Test names may not contain spaces, so "right edge" becomes
                             // right_edge.
                             std::string name = info.param.Name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

}  // namespace
}  // namespace weapontest
