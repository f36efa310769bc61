// The evolved weapons with their real classes and templates: what each one adds to the
// basic form it grew from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Animator.h"
#include "fight/TankCtrl.h"
#include "fight/bullets/BulletCtrl2008.h"
#include "fight/bullets/BulletCtrl2014.h"
#include "fight/weapons/WeaponCtrl2009.h"
#include "fight/weapons/WeaponCtrl2010.h"
#include "fight/weapons/WeaponCtrl2011.h"
#include "fight/weapons/WeaponCtrl2013.h"
#include "fight/weapons/WeaponCtrl2014.h"
#include "fight/weapons/WeaponFixture.h"

namespace weapontest {
namespace {

using cfgs::EAttrKey;
using engine::Vec3;
using monstertest::Golem;

// Degrees from +X toward +Z, between -180 and 180. Callers that need a full circle add 360 to the
// negative ones.
float AngleOf(Vec3 dir) { return std::atan2(dir.z, dir.x) * 57.29578f; }

using EvolvedWeaponsTest = VolleyTest;

// ---- every evolved form fires its own template with the class the template names

struct TemplateCase {
    int Id;
    // The registered name, not the C++ type, so the check also covers forms that share a class
    // with their basic weapon or use the plain bullet.
    const char* BulletClass;
};

class EvolvedTemplateTest : public EvolvedWeaponsTest, public testing::WithParamInterface<TemplateCase> {};

// A single monster is placed for the forms that need a target. 2009 isn't in the list because its
// class is checked in its own zone case.
TEST_P(EvolvedTemplateTest, TheVolleyUsesTheEvolvedTemplate) {
    const TemplateCase& c = GetParam();
    Use(c.Id, 1).Duration = 5;
    Arm();
    Create(Golem, {1.0f, 0, 0.3f});
    ASSERT_NE(Mount(c.Id), nullptr);
    std::vector<BulletCtrl*> bullets = AwaitBullets(std::to_string(c.Id), 1);
    // At least one rather than exactly one: some forms turn a count of 1 into more, such as 2014
    // with its two beams.
    ASSERT_GE(bullets.size(), 1u) << c.Id;
    for (BulletCtrl* b : bullets) EXPECT_TRUE(engine::ComponentRegistry::IsA(*b, c.BulletClass)) << c.Id;
}

INSTANTIATE_TEST_SUITE_P(Forms, EvolvedTemplateTest,
                         testing::Values(TemplateCase{2001, "Fight.Bullets.BulletCtrl2001"},
                                         TemplateCase{2002, "Fight.Bullets.BulletCtrl"},
                                         TemplateCase{2003, "Fight.Bullets.BulletCtrl"},
                                         TemplateCase{2004, "Fight.Bullets.BulletCtrl"},
                                         TemplateCase{2005, "Fight.Bullets.BulletCtrl1005"},
                                         TemplateCase{2006, "Fight.Bullets.BulletCtrl1006"},
                                         TemplateCase{2007, "Fight.Bullets.BulletCtrl2007"},
                                         TemplateCase{2008, "Fight.Bullets.BulletCtrl2008"},
                                         TemplateCase{2010, "Fight.Bullets.BulletCtrl2010"},
                                         TemplateCase{2014, "Fight.Bullets.BulletCtrl2014"}),
                         [](const testing::TestParamInfo<TemplateCase>& info) { return std::to_string(info.param.Id); });

// ---- 2001

class Weapon2001Test : public EvolvedWeaponsTest, public testing::WithParamInterface<bool> {};

TEST_P(Weapon2001Test, ACriticalHitHealsTheTankByEightAndANormalOneDoesNot) {
    bool crit = GetParam();
    Use(2001, 1);
    Weapons[0].Crt = crit ? 100 : 0;  // luck 1 x 100 beats every roll
    Arm();
    // The tank must be missing more than 8 health, or the heal could be cut off at the maximum and
    // the difference would not show.
    Tank().CurHp = static_cast<float>(Tank().MaxHp) - 100;
    engine::Ref<MonsterCtrl> golem = Create(Golem, {-0.5f, 0, 0});  // the first slash is on the left
    Mount(2001);
    // Ends with the first hit, so that a critical slash has healed only once when the health is
    // compared.
    for (int i = 0; i < 10 && golem->Data->CurHp == 100; ++i) Step();
    // Only asks for some damage, because the amount depends on whether the hit was critical.
    ASSERT_LT(golem->Data->CurHp, 100);
    EXPECT_FLOAT_EQ(Tank().CurHp, static_cast<float>(Tank().MaxHp) - 100 + (crit ? 8 : 0));
    EXPECT_FLOAT_EQ(Tank().TotalHeal, crit ? 8 : 0);
}

INSTANTIATE_TEST_SUITE_P(Crit, Weapon2001Test, testing::Bool());

// ---- 2004

TEST_F(EvolvedWeaponsTest, Weapon2004FiresARingEvenlyRoundTheWeapon) {
    Use(2004, 8);
    Arm();
    Mount(2004);
    std::vector<BulletCtrl*> shots = AwaitBullets("2004", 8);
    ASSERT_EQ(shots.size(), 8u);
    std::vector<long> angles;
    for (BulletCtrl* b : shots) {
        float a = AngleOf(b->Data->Dir);
        // The shots below the X axis come out negative, for example -45 for 315. The margin of
        // -0.5 leaves a shot at 0 where it is despite rounding.
        angles.push_back(std::lround(a < -0.5f ? a + 360 : a));
        EXPECT_FLOAT_EQ(b->Data->Spd, 3);
    }
    std::sort(angles.begin(), angles.end());
    // Eight shots share the full circle: 360 / 8 = 45 degrees between neighbours.
    EXPECT_EQ(angles, (std::vector<long>{0, 45, 90, 135, 180, 225, 270, 315}));
}

// ---- 2007

TEST_F(EvolvedWeaponsTest, Weapon2007SpacesItsFanTenDegreesApartAndRestartsTheDartAnimation) {
    Use(2007, 4);
    Arm();
    Create(Golem, {1.0f, 0, 0});
    Mount(2007);
    std::vector<BulletCtrl*> darts = AwaitBullets("2007", 4);
    ASSERT_EQ(darts.size(), 4u);
    std::vector<long> angles;
    for (BulletCtrl* b : darts) angles.push_back(std::lround(AngleOf(b->Data->Dir)));
    std::sort(angles.begin(), angles.end());
    // An even fan starts at 2 degrees on either side of the aim, and the next pair is one step of
    // 10 further out: 2 + 10 = 12. The monster on +X puts the aim at 0.
    EXPECT_EQ(angles, (std::vector<long>{-12, -2, 2, 12}));
    // The template's animator plays the state the dart restarts.
    Step(3);
    auto* anim = darts[0]->GetNode()->GetComponent<engine::Animator>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->CurrentState(), "Anim");
}

// ---- 2008

TEST(Weapon2008BonusTest, HealingRaisesTheDamageUpToTheCapAndStrongAurasAlwaysDrop) {
    // The bonus is one point per full 60 healed: 59.9 gives nothing, 1000 / 60 = 16.7 gives 16,
    // and 5000 would give 83 but stops at 60.
    EXPECT_EQ(BulletCtrl2008::HealBonus(0), 0);
    EXPECT_EQ(BulletCtrl2008::HealBonus(59.9f), 0);
    EXPECT_EQ(BulletCtrl2008::HealBonus(1000), 16);
    EXPECT_EQ(BulletCtrl2008::HealBonus(5000), 60);
    EXPECT_NEAR(BulletCtrl2008::DropChance(0), 0.5f, 1e-6);
    // The chance starts at one half and becomes certain between 23 and 24, so the two calls pin
    // down the threshold from both sides.
    EXPECT_LT(BulletCtrl2008::DropChance(23), 1.0f);
    EXPECT_GE(BulletCtrl2008::DropChance(24), 1.0f);
}

TEST_F(EvolvedWeaponsTest, Weapon2008AuraDamageGrowsWithTheTanksHealing) {
    Use(2008, 1);
    Arm();
    // Set before the weapon is mounted, so the first aura already carries the bonus: 10 from the
    // attack plus 16 for 1000 healed.
    Tank().TotalHeal = 1000;
    engine::Ref<MonsterCtrl> golem = Create(Golem, {0.3f, 0, 0});
    Mount(2008);
    std::vector<BulletCtrl*> auras = AwaitBullets("2008", 1);
    ASSERT_EQ(auras.size(), 1u);
    EXPECT_FLOAT_EQ(auras[0]->Dmg, 10 + 16);
    // Waits for one hit only. A second would take off another 26 and spoil the exact comparison.
    for (int i = 0; i < 10 && golem->Data->CurHp == 100; ++i) Step();
    EXPECT_EQ(golem->Data->CurHp, 100 - 26);
    // No weakening any more.
    EXPECT_FLOAT_EQ(golem->Data->ExtKnockback, 0);
}

// ---- 2009

TEST_F(EvolvedWeaponsTest, Weapon2009LandsOnSixBearingsCarriedOverWithoutNeedingAMonster) {
    // No monster is created anywhere in this case, so the landing points can't depend on a target.
    Use(2009, 3);
    Arm();
    SetAttr(EAttrKey::AtkAreaAdd, 50);
    auto* w = static_cast<WeaponCtrl2009*>(Mount(2009));
    std::vector<long> angles;
    for (int volley = 0; volley < 2; ++volley) {
        // Three shells at 60 degrees cover 0 to 120. The second call must carry on at 180, so the
        // bearing has to be kept between volleys.
        w->_atk();
        ASSERT_EQ(w->_targetPosList.size(), 3u);
        for (Vec3 p : w->_targetPosList) {
            float a = AngleOf(p - _tank->Position());
            angles.push_back(std::lround(a < -0.5f ? a + 360 : a));
            // The circle of 1 grows with the attack area bonus of 50 to 1.5.
            EXPECT_NEAR(Vec3::Distance(p, _tank->Position()), 1.5f, 1e-4);
        }
    }
    EXPECT_EQ(angles, (std::vector<long>{0, 60, 120, 180, 240, 300}));
}

TEST_F(EvolvedWeaponsTest, Weapon2009ZoneDriftsTowardTheTankAtHalfTheMovementBonus) {
    // The drift speed is 0.5, and three seconds of life leave the zone in place through both
    // waits.
    Use(2009, 1, 0.5f).Duration = 3;
    Arm();
    SetAttr(EAttrKey::SpdAdd, 40);
    Mount(2009);
    Seconds(0.6f);  // the shell has landed
    std::vector<BulletCtrl*> zones = Bullets("2009");
    ASSERT_EQ(zones.size(), 1u);
    EXPECT_TRUE(engine::ComponentRegistry::IsA(*zones[0], "Fight.Bullets.BulletCtrl2009"));
    // Only half of the movement bonus counts: 40 becomes 20 percent, so the zone drifts at 0.5 x
    // 1.2 = 0.6.
    EXPECT_FLOAT_EQ(zones[0]->Data->Spd, 0.5f * 1.2f);
    Vec3 dir = zones[0]->Data->Dir;
    EXPECT_NEAR(dir.x, -1, 1e-4);  // landed on bearing 0, one unit right of the tank
    EXPECT_NEAR(zones[0]->GetNode()->EulerAngles().y, 0, 1e-4);  // it does not face its way
    float x = zones[0]->GetNode()->Position().x;
    Seconds(0.5f);
    // Half a second at 0.6 brings it 0.3 closer to the tank. The tolerance allows for about two
    // frames of movement.
    EXPECT_NEAR(x - zones[0]->GetNode()->Position().x, 0.3f, 0.02f);
}

// ---- 2010

TEST_F(EvolvedWeaponsTest, Weapon2010ExplosionHitsWhereItIsSetOffWithTheReflectBonus) {
    Use(2010, 1).Duration = 10;
    Arm();
    SetAttr(EAttrKey::ReDmg, 50);
    engine::Ref<MonsterCtrl> golem = Create(Golem, {1.5f, 0, 1.0f});
    auto* w = static_cast<WeaponCtrl2010*>(Mount(2010));
    // Called directly, so position and damage can be checked without a hit on the tank or a
    // bounce. The explosion has a template of its own, 2010_1, which keeps it apart from the ball
    // in the counts.
    w->ReDmgBoom(golem->Position());
    std::vector<BulletCtrl*> booms = AwaitBullets("2010_1", 1);
    ASSERT_EQ(booms.size(), 1u);
    EXPECT_LT(Vec3::Distance(booms[0]->GetNode()->Position(), golem->Position()), 1e-4);
    EXPECT_FLOAT_EQ(booms[0]->Dmg, 15);  // 10 x (1 + 50 / 100)
    Step(2);
    // One explosion hits once: 100 - 15.
    EXPECT_EQ(golem->Data->CurHp, 85);
    // Ended by its animation.
    Seconds(1.0f);
    EXPECT_TRUE(Bullets("2010_1").empty());
}

TEST_F(EvolvedWeaponsTest, Weapon2010BallExplodesWhenItBounces) {
    // The speed of 12 is far above that of the other cases, so that a bounce is certain to come
    // within the loop whichever way the ball sets out.
    Use(2010, 1, 12).Duration = 10;
    Arm();
    Mount(2010);
    bool exploded = false;
    // At 12 units a second the ball reaches an edge of the 6.4 x 3.6 view within half a second.
    for (int i = 0; i < 40 && !exploded; ++i) {
        Step();
        exploded = !Bullets("2010_1").empty();
    }
    EXPECT_TRUE(exploded);
}

TEST_F(EvolvedWeaponsTest, Weapon2010ReflectedHitsSetOffAnExplosionAtTheAttacker) {
    Use(2010, 1);
    Arm();
    engine::Ref<MonsterCtrl> golem = Create(Golem, {1.5f, 0, 1.0f});
    Mount(2010);
    Step();
    // The balls are taken away first, since a bounce would set off the same kind of explosion and
    // hide whether the reflection did it.
    for (BulletCtrl* b : Bullets("2010")) b->_return();
    Step(30);
    // Without reflection nothing goes off.
    _tank->Hurt(LmDmgData(engine::Ref<engine::Component>(golem.Get()), 10));
    Step(3);
    EXPECT_TRUE(Bullets("2010_1").empty());
    // The same hit is repeated with nothing changed but the reflect bonus, so the explosion that
    // follows must come from it.
    SetAttr(EAttrKey::ReDmg, 20);
    _tank->Hurt(LmDmgData(engine::Ref<engine::Component>(golem.Get()), 10));
    std::vector<BulletCtrl*> booms = AwaitBullets("2010_1", 1);
    ASSERT_EQ(booms.size(), 1u);
    EXPECT_LT(Vec3::Distance(booms[0]->GetNode()->Position(), golem->Position()), 1e-4);
}

// ---- 2011

using Weapon2011Test = EvolvedWeaponsTest;

// The stages can be told apart by template: 2011 is the first strike, 2011_4 the warning zone,
// 2011_2 the second marker and 2011_3 the second strike. The waits add up to 0.3, 2.2, 2.35 and
// 2.6 s, each just before or after a change, so a stage that comes early or late fails its check.
TEST_F(Weapon2011Test, AfterTheStrikeAWarningZoneThenASecondMarkerAndASecondStrike) {
    Use(2011, 1).Cd = 6;
    Arm();
    SetAttr(EAttrKey::AtkAreaAdd, 50);
    engine::Ref<MonsterCtrl> golem = Create(Golem, {1.0f, 0, 0.5f});
    auto* w = static_cast<WeaponCtrl2011*>(Mount(2011));
    // Just under a third of the 6 s cooldown set above. The waits below are built on this value
    // and have to change along with it.
    EXPECT_NEAR(w->WarningTime(), 1.998f, 1e-4);
    Seconds(0.3f);  // the first marker's quarter second is over
    ASSERT_EQ(Bullets("2011").size(), 1u);
    std::vector<engine::Node*> zones = Named("2011_4");
    ASSERT_EQ(zones.size(), 1u);
    EXPECT_LT(Vec3::Distance(zones[0]->Position(), golem->Position()), 1e-4);
    // The zone is scaled with the attack area bonus: 1 x 1.5.
    EXPECT_FLOAT_EQ(zones[0]->LocalScale().x, 1.5f);
    Seconds(1.9f);  // about 1.95 s into the warning
    EXPECT_EQ(Named("2011_4").size(), 1u);
    EXPECT_TRUE(Named("2011_2").empty());
    Seconds(0.15f);  // the zone's 1.998 s are over; the second marker has loaded
    EXPECT_TRUE(Named("2011_4").empty());
    ASSERT_EQ(Named("2011_2").size(), 1u);
    // The second strike may only come when its marker is over, a quarter of a second later.
    EXPECT_TRUE(Bullets("2011_3").empty());
    Seconds(0.25f);
    EXPECT_TRUE(Named("2011_2").empty());
    std::vector<BulletCtrl*> second = Bullets("2011_3");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_LT(Vec3::Distance(second[0]->GetNode()->Position(), golem->Position()), 1e-4);
}

TEST_F(Weapon2011Test, NoSecondMarkerOrStrikeOnceTheFightRootIsGone) {
    Use(2011, 1).Cd = 3;
    Arm();
    Create(Golem, {1.0f, 0, 0});
    Mount(2011);
    Seconds(0.3f);
    // Makes sure that the sequence has got as far as the warning, so that the root disappears in
    // the middle of it.
    ASSERT_EQ(Named("2011_4").size(), 1u);
    // The node is fetched before the reference is cleared, because its children are still searched
    // at the end.
    engine::Node* root = RootNode();
    FightMgr::Instance().FightRoot = {};
    Seconds(1.5f);
    for (int i = 0; i < root->ChildCount(); ++i) {
        engine::Node* n = root->Child(i);
        // Inactive children are skipped: only an active marker or strike would mean that the
        // sequence went on.
        if (!n->ActiveSelf()) continue;
        EXPECT_NE(n->Name(), "2011_2(Clone)");
        EXPECT_NE(n->Name(), "2011_3(Clone)");
    }
}

// ---- 2012

class Weapon2012Test : public EvolvedWeaponsTest {
protected:
    Weapon2012Test() { Monsters[0].Spd = 0; }  // Slimes (Hp 10) stand still
    // Places the monsters on a widening spiral, 0.7 radians and 0.04 units apart, squeezed to 0.6
    // in z so that it suits the wide view. The 25th stands on a radius of 0.8 + 24 x 0.04 = 1.76,
    // inside the view of 6.4 x 3.6.
    void Crowd(int n) {
        for (int i = 0; i < n; ++i) {
            float a = static_cast<float>(i) * 0.7f;
            float r = 0.8f + 0.04f * static_cast<float>(i);
            Create(monstertest::Slime, {r * std::cos(a), 0, r * std::sin(a) * 0.6f});
        }
    }
};

TEST_F(Weapon2012Test, ExecutesTheNearestInThreeWavesThenKillsAllWithinThirteenSeconds) {
    // The long cooldown keeps a second sequence from starting while the kills of the first are
    // being counted.
    Use(2012, 1).Cd = 40;
    Arm();
    Crowd(25);
    Mount(2012);  // the sequence starts on the first frame
    Seconds(3.1f);
    EXPECT_EQ(Mgr().KillCount(), 0);
    Seconds(0.2f);  // the first mark's 0.2 s
    EXPECT_EQ(Mgr().KillCount(), 1);
    Seconds(5.2f);  // 8.5 s: the eight of the first wave, 0.75 s apart
    // The eighth kill follows the first by 7 x 0.75 = 5.25 s, so it falls just before this point.
    EXPECT_EQ(Mgr().KillCount(), 8);
    Seconds(1.9f);  // 10.4 s: four more, 0.375 s apart
    EXPECT_EQ(Mgr().KillCount(), 12);
    Seconds(1.6f);  // 12.0 s: the last wave, 0.2 s apart, may mark a monster twice
    // The last wave has eight marks. If all hit different monsters the count is 12 + 8 = 20, and
    // repeated marks make it lower, so only a range can be checked.
    EXPECT_GE(Mgr().KillCount(), 16);
    EXPECT_LE(Mgr().KillCount(), 20);
    EXPECT_LT(Mgr().KillCount(), 25);
    Seconds(0.2f);  // the kill-all at 12.1 s
    EXPECT_EQ(Mgr().KillCount(), 25);
}

TEST_F(Weapon2012Test, TheSequenceStopsOnceTheFightIsOverAndDoesNothingWithoutMonsters) {
    Use(2012, 1).Cd = 40;
    Arm();
    Mount(2012);
    Seconds(8.5f);  // the first wave ran with nobody to execute
    // The monsters arrive after the first wave and just before the fight ends, with no frame in
    // between. Any kill could therefore only come from the later waves or the kill-all.
    Crowd(3);
    FightMgr::Instance().GameOver = true;
    // Reaches 13.5 s in total, past the 12.1 s at which the kill-all would have come.
    Seconds(5.0f);  // neither the later waves nor the kill-all start
    EXPECT_EQ(Mgr().KillCount(), 0);
}

// ---- 2013

class Weapon2013Test : public EvolvedWeaponsTest {
protected:
    Weapon2013Test() {
        // The dolls' templates, from the build like the bullets.
        std::filesystem::path built = std::filesystem::path(TANKGAME_BINARY).parent_path() / "assets" / "Prefabs" / "Fight";
        // The link puts the built templates where the test's data folder is searched. It has to
        // exist before the weapon is mounted and asks for the dolls.
        std::filesystem::create_directory_symlink(built / "Weapons", _dir.Root() / "Prefabs" / "Fight" / "Weapons");
    }
    // Shells in flight (the fixed shell template of the drones).
    size_t Shells() const {
        size_t n = 0;
        for (int i = 0; i < RootNode()->ChildCount(); ++i) {
            engine::Node* c = RootNode()->Child(i);
            // Counts active clones only, so a shell that has been switched off but still hangs
            // under the root isn't taken for one in flight.
            if (c->ActiveSelf() && c->Name() == "1013_1(Clone)") ++n;
        }
        return n;
    }
    // The dolls appear some frames after mounting, so this waits up to ten frames for both. It
    // returns the weapon even if they are still missing, which is why the callers assert both
    // before using them.
    WeaponCtrl2013* MountWithDolls() {
        Use(2013, 2).Duration = 3;  // a shot every 0.5 s in a 3 s window
        Arm();
        auto* w = static_cast<WeaponCtrl2013*>(Mount(2013));
        for (int i = 0; i < 10 && !(w->_prefab1 && w->_prefab2); ++i) Step();
        return w;
    }
};

TEST_F(Weapon2013Test, TwoDollsTurnOppositeWaysAndEachDropsItsOwnShell) {
    WeaponCtrl2013* w = MountWithDolls();
    ASSERT_TRUE(w->_prefab1 && w->_prefab2);
    EXPECT_NE(w->_prefab1.Get(), w->_prefab2.Get());
    // As children of the tank's node the dolls move along with it, and their local angles show
    // their own turn alone.
    EXPECT_EQ(w->_prefab1->GetNode()->Parent(), TankNode());
    Vec3 a1 = w->_prefab1->GetNode()->LocalEulerAngles();
    Vec3 a2 = w->_prefab2->GetNode()->LocalEulerAngles();
    Seconds(0.5f);  // 12 s a turn: 15 degrees each, in opposite senses
    // Adding 720 before the remainder brings the difference into 0 to 360 even if an angle
    // wrapped. The doll turning the other way makes -15, which shows as 345.
    float d1 = std::fmod(w->_prefab1->GetNode()->LocalEulerAngles().y - a1.y + 720.0f, 360.0f);
    float d2 = std::fmod(w->_prefab2->GetNode()->LocalEulerAngles().y - a2.y + 720.0f, 360.0f);
    EXPECT_NEAR(d1, 15, 0.5f);
    EXPECT_NEAR(d2, 345, 0.5f);
    // A shot of the window: one shell from each doll.
    size_t most = 0;
    // Forty frames are about 0.67 s, longer than the 0.5 s between shots, so at least one shot
    // falls into the loop. The peak is kept because the shells may be gone again by its end.
    for (int i = 0; i < 40; ++i) {
        Step();
        most = std::max(most, Shells());
    }
    EXPECT_EQ(most, 2u);
}

TEST_F(Weapon2013Test, FiresNothingWithoutBothDollsAndKeepsThemWhenItRetires) {
    WeaponCtrl2013* w = MountWithDolls();
    ASSERT_TRUE(w->_prefab1 && w->_prefab2);
    // Held separately so that the doll can be put back, and still be checked after the weapon has
    // retired.
    engine::Ref<WeaponCtrl1013Prefab> second = w->_prefab2;
    w->_prefab2 = {};
    // Long enough for two shots at 0.5 s each, so the missing shells are due to the missing doll
    // and not to the timing.
    Seconds(1.2f);
    EXPECT_EQ(Shells(), 0u);
    w->_prefab2 = second;
    w->Evo();
    EXPECT_TRUE(w->Disabled());
    // Retiring disables the weapon but must leave both dolls active in the scene.
    EXPECT_TRUE(w->_prefab1 && w->_prefab1->GetNode()->ActiveInHierarchy());
    EXPECT_TRUE(second && second->GetNode()->ActiveInHierarchy());
}

// ---- 2014

struct BeamCase {
    // Each revive counts as one more on top of the row's 2, up to ten, and every one of these
    // makes two beams: (2 + 3) x 2 = 10, and 12 revives give (2 + 10) x 2 = 24. Damage rises by
    // one percent per revive with the same cap.
    int Revives;
    int WantBeams;
    float WantDmg;  // Atk 10 with the revive term as damage percentage points
};

class Weapon2014Test : public EvolvedWeaponsTest, public testing::WithParamInterface<BeamCase> {};

TEST_P(Weapon2014Test, RevivesAddBeamsAndDamageUpToTen) {
    const BeamCase& c = GetParam();
    Use(2014, 2).Interval = 0.25f;
    // With an attack of 100, one percentage point is exactly one point of damage: 3 revives give
    // 103 and 12 give 110.
    Attrs[0].Atk = 100;
    Arm();
    // Set before mounting, as the number of beams and their damage are checked on the first
    // volley.
    Tank().ReviveCount = c.Revives;
    Mount(2014);
    std::vector<BulletCtrl*> beams = AwaitBullets("2014", static_cast<size_t>(c.WantBeams));
    ASSERT_EQ(beams.size(), static_cast<size_t>(c.WantBeams));
    std::vector<float> angles;
    for (BulletCtrl* b : beams) {
        angles.push_back(std::fmod(b->GetNode()->LocalEulerAngles().y + 720.0f, 360.0f));
        EXPECT_FLOAT_EQ(b->Dmg, c.WantDmg);
    }
    std::sort(angles.begin(), angles.end());
    float step = 360.0f / static_cast<float>(c.WantBeams);
    // The beams share the circle evenly whatever their number: 90 degrees apart for 4, 36 for 10
    // and 15 for 24.
    for (size_t i = 1; i < angles.size(); ++i) EXPECT_NEAR(angles[i] - angles[i - 1], step, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Revives, Weapon2014Test,
                         testing::Values(BeamCase{0, 4, 100}, BeamCase{3, 10, 103}, BeamCase{12, 24, 110}));

TEST_F(EvolvedWeaponsTest, Weapon2014BeamsTurnSlowlyAndHitWhatIsInsideOnTheirTick) {
    Use(2014, 1).Interval = 0.25f;  // two beams, half a turn apart
    // The volley angle advances by 10 x Cd, and 10 x 36 = 360 is a whole turn. One of the two
    // beams therefore lies on the monster at +X from the start.
    Attrs[0].Cd = 36;                 // the first volley starts a full turn on: along +X
    Arm();
    engine::Ref<MonsterCtrl> golem = Create(Golem, {0.5f, 0, 0});
    auto* w = static_cast<WeaponCtrl2014*>(Mount(2014));
    std::vector<BulletCtrl*> beams = AwaitBullets("2014", 2);
    ASSERT_EQ(beams.size(), 2u);
    // The next volley starts 10 x Cd degrees further on.
    EXPECT_FLOAT_EQ(w->_currAngle, 360);
    float before = beams[0]->GetNode()->LocalEulerAngles().y;
    Seconds(0.5f);
    float turned = std::fmod(beams[0]->GetNode()->LocalEulerAngles().y - before + 720.0f, 360.0f);
    // The beams turn at 10 degrees a second, so half a second makes 5. The monster on the axis
    // stays inside the beam during that time.
    EXPECT_NEAR(turned, 5, 0.2f);
    // Ticks at about 0, 0.25 and 0.5 s: three hits, not one per frame.
    EXPECT_GE(golem->Data->CurHp, 100 - 3 * 10);
    // Between two and three hits are accepted, because the tick at 0.5 s may fall just before or
    // just after the check.
    EXPECT_LE(golem->Data->CurHp, 100 - 2 * 10);
    // The beams end after 1 s and take their tick with them.
    Seconds(0.6f);
    // A beam that has ended no longer holds its Data, so the state is read from the beams
    // collected earlier. Newer beams of the weapon can't disturb the result.
    EXPECT_TRUE(std::none_of(beams.begin(), beams.end(), [](BulletCtrl* b) { return b->Data.has_value(); }));
}

}  // namespace
}  // namespace weapontest
