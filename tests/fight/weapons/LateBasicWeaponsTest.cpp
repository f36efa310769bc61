// Weapons 1011 to 1021 with their real classes and templates: strikes, the bomb, the
// drones, the cross shots, the freezing beam and the shield charges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Node.h"
#include "engine/render/SpriteRenderer.h"
#include "fight/FightMgr.h"
#include "fight/TankCtrl.h"
#include "fight/monsters/MonsterCtrl.h"
#include "fight/weapons/WeaponCtrl1012.h"
#include "fight/weapons/WeaponCtrl1013.h"
#include "fight/weapons/WeaponCtrl1020.h"
#include "fight/weapons/WeaponCtrl1021.h"
#include "fight/weapons/WeaponFixture.h"
#include "framework/events/LmEventMgr.h"
#include "framework/ui/LmJoystickData.h"

namespace weapontest {
namespace {

using cfgs::EAttrKey;
using engine::Vec3;
using monstertest::Golem;
using monstertest::Slime;
namespace fs = std::filesystem;

// Each test arms a fight of its own and runs it frame by frame, at 60 frames a second.
class LateBasicWeaponsTest : public WeaponTest {
protected:
    // The links go into the folders the base fixture has already set up. These filesystem
    // overloads throw, so a missing parent folder or a name already taken fails the test before
    // its body runs.
    LateBasicWeaponsTest() {
        Monsters[0].Spd = 0;  // Slimes (Hp 10) and Golems (Hp 100) stand still
        Monsters[2].Spd = 0;
        // The drones and the shield display, from the build like the bullets.
        fs::path built = fs::path(TANKGAME_BINARY).parent_path() / "assets" / "Prefabs" / "Fight";
        fs::path here = _dir.Root() / "Prefabs" / "Fight";
        fs::create_directory_symlink(built / "Weapons", here / "Weapons");
        fs::create_symlink(built / "Shield.prefab.json", here / "Shield.prefab.json");
        Shield::Register();
    }
    // One weapon row with a long cooldown, so a test sees one volley.
    cfgs::WeaponAttr& Use(int id, int num, float cd = 30.0f) {
        Weapons = {WeaponRow(id)};
        Attrs = {AttrRow(id, 1, 1, num, cd)};
        Attrs[0].Spd = 3;
        return Attrs[0];
    }
};

// ---- 1011

TEST_F(LateBasicWeaponsTest, Weapon1011MarksAMonsterThenStrikesWhereTheMarkWas) {
    Use(1011, 1);
    Arm();
    WeaponCtrl* w = Mount(1011);
    Step(5);
    EXPECT_EQ(w->BulletIdx, 0);  // nothing in view: no shot counted, no marker
    EXPECT_TRUE(Named("1011_1").empty());

    Create(Golem, {1.0f, 0, 0.5f});
    // The volley on the first frame found no target and the next is 30 s away, so the test starts
    // one by hand.
    w->_atk();
    Step(3);
    std::vector<engine::Node*> marks = Named("1011_1");
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_NEAR(marks[0]->Position().x, 1.0f, 1e-5);
    EXPECT_TRUE(Bullets("1011").empty());
    // The marker has to be gone and its strike in place within this wait. The strike's z of 0.5 is
    // the spot where the Golem was marked.
    Seconds(0.3f);
    EXPECT_TRUE(Named("1011_1").empty());
    std::vector<BulletCtrl*> strikes = Bullets("1011");
    ASSERT_EQ(strikes.size(), 1u);
    EXPECT_NEAR(strikes[0]->GetNode()->Position().z, 0.5f, 1e-5);
    Seconds(1.0f);  // ended by its animation
    EXPECT_TRUE(Bullets("1011").empty());
}

TEST_F(LateBasicWeaponsTest, Weapon1011PlacesNoStrikeOnceTheFightRootIsGone) {
    Use(1011, 1);
    Arm();
    Create(Golem, {1.0f, 0, 0});
    Mount(1011);
    Step(3);
    ASSERT_EQ(Named("1011_1").size(), 1u);
    // Cleared while the marker is up and the strike still pending. Bullets keeps working
    // afterwards because it searches through the fixture's own _root and not through FightMgr.
    FightMgr::Instance().FightRoot = {};
    Seconds(0.4f);
    EXPECT_TRUE(Bullets("1011").empty());
}

// ---- 1012

TEST_F(LateBasicWeaponsTest, Weapon1012FloorsItsCooldownFromTheFirstChangeOn) {
    struct Case {
        float cd, cdSub, atInit, afterLvUp;
    };
    // 20 s less 30 percent is 14 s, which Init lets stand; the level-up computes the cooldown
    // again and raises it to the floor of 15. The 30 s case is above the floor and stays at 30
    // both times.
    for (Case c : {Case{20, 30, 14, 15}, Case{30, 0, 30, 30}}) {
        Weapons = {WeaponRow(1012)};
        // Both levels have the same cooldown, so a difference after LvUp comes from the floor and
        // not from the row.
        Attrs = {AttrRow(1012, 1, 1, 1, c.cd), AttrRow(1012, 2, 1, 1, c.cd)};
        Arm();
        SetAttr(EAttrKey::CdSub, c.cdSub);
        WeaponCtrl* w = Mount(1012);
        EXPECT_FLOAT_EQ(w->Cd, c.atInit) << c.cd;
        ASSERT_TRUE(w->LvUp());
        EXPECT_FLOAT_EQ(w->Cd, c.afterLvUp) << c.cd;
        // The next pass arms another fight with a tank of its own, so this one is destroyed and a
        // frame run first.
        _tank->GetNode()->Destroy();
        Step();
    }
}

// The comparison is strict: 30 x 1 beats a roll of 29 but not one of 30, and 30 x 2 = 60 beats 59.
// A chance of 0 therefore loses even to a roll of 0, whatever the luck.
TEST(Weapon1012Loot, TheKilledKeepTheirLootOnlyWhenLuckTimesChanceBeatsTheRoll) {
    EXPECT_TRUE(WeaponCtrl1012::KeepsLoot(30, 1, 0));
    EXPECT_TRUE(WeaponCtrl1012::KeepsLoot(30, 1, 29));
    EXPECT_FALSE(WeaponCtrl1012::KeepsLoot(30, 1, 30));
    EXPECT_FALSE(WeaponCtrl1012::KeepsLoot(30, 1, 99));
    EXPECT_TRUE(WeaponCtrl1012::KeepsLoot(30, 2, 59));  // luck multiplies the chance
    EXPECT_FALSE(WeaponCtrl1012::KeepsLoot(0, 5, 0));
}

TEST_F(LateBasicWeaponsTest, Weapon1012KillsWhatIsInViewAndNothingBeyond) {
    Use(1012, 1);
    Arm();
    // Held as Refs because the kill may destroy the monster while the test still looks at it.
    engine::Ref<MonsterCtrl> near = Create(Slime, {1.0f, 0, 0.5f});
    engine::Ref<MonsterCtrl> far = Create(Slime, {5.0f, 0, 0});
    ASSERT_TRUE(near && far);
    ASSERT_GT(far->Data->CurHp, 0);
    WeaponCtrl* w = Mount(1012);
    Step(3);
    // A destroyed monster, one without data and one at zero Hp all count as killed; which of them
    // holds depends on how far the death has got after three frames.
    EXPECT_TRUE(!near || !near->Data || near->Data->CurHp <= 0);
    ASSERT_TRUE(far && far->Data);
    EXPECT_GT(far->Data->CurHp, 0);
    // The kill adds nothing to the weapon's damage total, and no bullet carries it.
    EXPECT_EQ(w->TotalDmg(), 0);
    EXPECT_TRUE(Bullets().empty());
}

// ---- 1013 and 1014

class Weapon1013Test : public LateBasicWeaponsTest, public testing::WithParamInterface<int> {
protected:
    // The doll of this test's weapon, four bombs a volley in a 3 s window every cd seconds.
    WeaponCtrl1013* MountDoll(float cd) {
        Use(GetParam(), 4, cd).Duration = 3;
        Arm();
        return static_cast<WeaponCtrl1013*>(Mount(GetParam()));
    }
};

TEST_P(Weapon1013Test, TheDollCirclesTheTankAndBombsOnlyDuringItsWindow) {
    int id = GetParam();
    WeaponCtrl1013* w = MountDoll(2.0f);
    Step(3);
    ASSERT_TRUE(w->Prefab);
    engine::Node* doll = w->Prefab->GetNode();
    EXPECT_EQ(doll->Parent(), TankNode());
    // The first window opens on the first frame; the cooldown stays frozen through it.
    EXPECT_TRUE(w->InFire());
    float cd = w->CurrCd;
    // At 30 degrees a second this turns the doll by 30 degrees. The three frames before it are
    // worth up to 1.5 more, which the tolerance below takes in. Adding 360 before fmod turns a
    // reading of -30 into 330.
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(w->CurrCd, cd);
    float turned = doll->LocalEulerAngles().y;
    // 360 degrees in 12 s: 30 degrees a second, one way for 1013, the other for 1014.
    float expected = id == 1013 ? 30.0f : 330.0f;
    EXPECT_NEAR(std::fmod(turned + 360, 360), expected, 1.5f);
    // About 3.25 s have now passed: the 3 s window has been closed for roughly a quarter second,
    // well short of the 2 s cooldown that would open the next one.
    Seconds(2.2f);
    // The window has closed: the cooldown counts again, and the life time never stopped.
    EXPECT_FALSE(w->InFire());
    EXPECT_GT(w->CurrCd, cd + 0.1f);
    EXPECT_GT(w->LifeTime(), 3.1f);
}

TEST_P(Weapon1013Test, AWindowDropsABombEveryQuarterSecondNearTheArea) {
    WeaponCtrl1013* w = MountDoll(30.0f);
    int seen = 0;
    // Remembers the bombs already counted, since one bomb is in the list for many frames. A Ref
    // reads as null once its node is destroyed, which the clean-up below relies on.
    std::vector<engine::Ref<engine::Node>> known;
    // Four seconds cover the whole window and one second after it; the 30 s cooldown keeps a
    // second window out of the count.
    for (int f = 0; f < 4 * 60; ++f) {
        Step();
        // Both weapons drop bombs of template 1013, so the name stays the same when the parameter
        // is 1014.
        for (BulletCtrl* b : Bullets("1013")) {
            engine::Ref<engine::Node> n(b->GetNode());
            if (std::find(known.begin(), known.end(), n) != known.end()) continue;
            known.push_back(n);
            ++seen;
            Vec3 p = b->GetNode()->Position();
            // The tank stands at the origin, so this is the bomb's distance from it: 1.1 give or
            // take 0.32, with a little slack for rounding.
            EXPECT_NEAR(std::sqrt(p.x * p.x + p.z * p.z), 1.1f, 0.32f + 1e-3f);
        }
        // Ended bombs go back to the pool; forget them so a reused one counts again.
        known.erase(std::remove_if(known.begin(), known.end(),
                                   [](const engine::Ref<engine::Node>& n) { return !n || !n->ActiveSelf(); }),
                    known.end());
    }
    // 3 s at 4 a second: 12 bombs (one more or less at the edges of the window).
    EXPECT_GE(seen, 11);
    EXPECT_LE(seen, 13);
    ASSERT_TRUE(w->Prefab);
}

TEST_P(Weapon1013Test, EvolvingSendsTheDollBackAndStopsTheBombs) {
    WeaponCtrl1013* w = MountDoll(30.0f);
    Step(3);
    ASSERT_TRUE(w->Prefab);
    engine::Ref<engine::Node> doll(w->Prefab->GetNode());
    w->Evo();
    EXPECT_FALSE(w->Prefab);
    EXPECT_TRUE(!doll || !doll->ActiveSelf());
    // At four bombs a second, a window still open would drop about six in this time, and a bomb
    // from the first three frames has ended by then.
    Seconds(1.5f);
    EXPECT_TRUE(Bullets("1013").empty());
}

TEST_P(Weapon1013Test, DisablingDuringAWindowClosesItSoTheCooldownRunsAgain) {
    WeaponCtrl1013* w = MountDoll(2.0f);
    Step(3);
    ASSERT_TRUE(w->InFire());
    w->GetNode()->SetActive(false);
    Seconds(4.0f);  // longer than the window: its closing timer was stopped meanwhile
    w->GetNode()->SetActive(true);
    EXPECT_FALSE(w->InFire());
    // Read right after the weapon is switched on again, so the 0.5 s that follow are what it
    // gains. They stay below the 2 s cooldown, and no new window gets in the way.
    float cd = w->CurrCd;
    Seconds(0.5f);
    EXPECT_GT(w->CurrCd, cd + 0.4f);
}

// Both weapons run the same tests; the direction of the doll's turn is the one expectation that
// differs.
INSTANTIATE_TEST_SUITE_P(Dolls, Weapon1013Test, testing::Values(1013, 1014));

// ---- 1015 and 1016

TEST_F(LateBasicWeaponsTest, Weapon1015FiresAlongTheFourDiagonals) {
    cfgs::WeaponAttr& row = Use(1015, 1);
    row.Pierce = 3;
    Arm();
    Mount(1015);
    Step(8);
    std::vector<BulletCtrl*> shots = Bullets("1015");
    ASSERT_EQ(shots.size(), 4u);
    std::vector<float> angles;
    for (BulletCtrl* b : shots) {
        Vec3 d = b->Data->Dir;
        // Converts radians to degrees and moves the range of atan2 to 0 to 360, so a shot at -40
        // degrees compares as 320.
        angles.push_back(std::fmod(std::atan2(d.z, d.x) * 57.29578f + 360, 360));
        EXPECT_FLOAT_EQ(b->Data->Spd, 3);
    }
    std::sort(angles.begin(), angles.end());
    // The diagonals lie 40 degrees off the x axis, not 45, mirrored into the four quadrants. A Num
    // of 1 still gives four shots.
    std::vector<float> expected{40, 140, 220, 320};
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(angles[i], expected[i], 0.01f);
}

TEST_F(LateBasicWeaponsTest, Weapon1016ShootsHalfAnIntervalAfterItsTurn) {
    Weapons = {WeaponRow(1016)};
    // Half of the 0.4 s interval is 0.2 s, so there is nothing to see at 0.15 s and all four shots
    // are out by 0.3 s.
    Attrs = {AttrRow(1016, 1, 1, 1, 30.0f, 0.4f)};
    Attrs[0].Spd = 3;
    Arm();
    Mount(1016);
    Seconds(0.15f);
    EXPECT_TRUE(Bullets("1016").empty());
    Seconds(0.15f);
    EXPECT_EQ(Bullets("1016").size(), 4u);
}

TEST_F(LateBasicWeaponsTest, Weapon1016StopsOnceTheFightIsOver) {
    Weapons = {WeaponRow(1016)};
    Attrs = {AttrRow(1016, 1, 1, 1, 30.0f, 0.4f)};
    Arm();
    Mount(1016);
    Step();
    // Set after the volley has begun but before its 0.2 s delay is over; the wait below outlasts
    // that delay.
    FightMgr::Instance().GameOver = true;
    Seconds(0.5f);
    EXPECT_TRUE(Bullets("1016").empty());
}

// ---- 1020

TEST_F(LateBasicWeaponsTest, Weapon1020StepsThirtyDegreesAVolleyAndTheThirteenthMatchesTheFirst) {
    Use(1020, 1, 0.5f);
    Arm();
    auto* w = static_cast<WeaponCtrl1020*>(Mount(1020));
    std::vector<float> angles;
    for (int i = 0; i < 13; ++i) {
        int before = w->_angleIdx;
        // Read before _atk, which moves the index on. Twelve steps of 30 degrees make a full turn,
        // so index 11 is followed by 0 and the thirteenth entry equals the first.
        angles.push_back(static_cast<float>(w->_angleList[static_cast<size_t>(before)]));
        w->_atk();
        EXPECT_EQ(w->_angleIdx, (before + 1) % 12);
    }
    Step(3);
    EXPECT_EQ(angles[12], angles[0]);
    std::vector<BulletCtrl*> beams = Bullets("1020");
    // At least 13, because the weapon's own clock can add a volley in these frames. For the same
    // reason one beam may still be there at the end.
    EXPECT_GE(beams.size(), 13u);
    for (BulletCtrl* b : beams) EXPECT_FLOAT_EQ(b->Data->Duration, 0.2f);
    Seconds(0.3f);  // each beam lasts 0.2 s
    EXPECT_LE(Bullets("1020").size(), 1u);
}

TEST_F(LateBasicWeaponsTest, Weapon1020FreezesForTheEffectiveDurationUnlessResisted) {
    cfgs::WeaponAttr& row = Use(1020, 1);
    row.Duration = 2;
    Arm();
    // Adds 50 percent to the row's 2 s, giving the 3 s expected below. The tolerance of 0.1 s
    // covers the frames that run after the freeze.
    SetAttr(EAttrKey::DurationAdd, 50);
    engine::Ref<MonsterCtrl> slime = Create(Slime, {0.6f, 0, 0});  // on the first beam (0 degrees)
    // On the same line from the tank as the Slime, so both stand in the direction of the first
    // beam.
    engine::Ref<MonsterCtrl> golem = Create(Golem, {0.9f, 0, 0});
    ASSERT_TRUE(slime && golem);
    Mount(1020);
    Step(4);
    ASSERT_TRUE(slime);
    EXPECT_NEAR(slime->IceLeftTime, 3.0f, 0.1f);
    EXPECT_FALSE(golem->IsFrozen());
}

// ---- 1021

class Weapon1021Test : public LateBasicWeaponsTest {
protected:
    // Every row change is made before Arm loads the tables. The weapon is added through the tank
    // itself and not through Mount, and the result is looked up again, so callers check it for
    // null.
    WeaponCtrl1021* Arm1021(int num, float cd, float duration) {
        cfgs::WeaponAttr& row = Use(1021, num, cd);
        row.Duration = duration;
        Weapons[0].Knockback = 4;
        Monsters[0].Spd = 1;  // knockback scales with the monster's speed
        Arm();
        auto* spr = TankNode()->AddComponent<engine::SpriteRenderer>();
        _tank->Spr = spr;
        _tank->AddWeapon(1021);
        return static_cast<WeaponCtrl1021*>(_tank->GetWeapon(1021));
    }
    // Calls Hurt directly, so the monster's distance doesn't matter. It is passed as the source of
    // the damage, which makes it the one the shield knocks back.
    void HitTank(MonsterCtrl* m, int dmg = 5) {
        _tank->Hurt(LmDmgData(engine::Ref<engine::Component>(m), dmg, LmEDmgType::Normal));
    }
};

TEST_F(Weapon1021Test, ChargesGrowOnePerCooldownUpToNum) {
    WeaponCtrl1021* w = Arm1021(3, 1.0f, 0.5f);
    ASSERT_NE(w, nullptr);
    Step(3);
    ASSERT_NE(w->GetShield(), nullptr);
    EXPECT_EQ(w->CurNum, 1);
    EXPECT_EQ(w->GetShield()->CurrentGradient(), 1);
    Seconds(1.05f);
    EXPECT_EQ(w->CurNum, 2);
    EXPECT_EQ(w->GetShield()->CurrentGradient(), 2);
    // By now five charges would have been due, at about 0, 1, 2, 3 and 4 s, so the count of 3
    // shows the cap.
    Seconds(3.0f);
    EXPECT_EQ(w->CurNum, 3);
    EXPECT_EQ(w->GetShield()->CurrentGradient(), 3);
}

TEST_F(Weapon1021Test, ThreeHitsInARowAreAbsorbedThenTheFourthGoesThrough) {
    WeaponCtrl1021* w = Arm1021(3, 0.5f, 0.5f);
    ASSERT_NE(w, nullptr);
    // With a 0.5 s cooldown the charges come at about 0, 0.5 and 1 s, so all three are there.
    Seconds(1.2f);
    ASSERT_EQ(w->CurNum, 3);
    // No more charges from here on.
    w->Cd = 1000;
    engine::Ref<MonsterCtrl> slime = Create(Slime, {3.0f, 0, 0});  // never reaches the tank here
    ASSERT_TRUE(slime);
    float hp = Tank().CurHp;
    for (int i = 0; i < 3; ++i) {
        HitTank(slime.Get());
        EXPECT_EQ(w->CurNum, 2 - i);
        EXPECT_FLOAT_EQ(Tank().CurHp, hp);
        EXPECT_TRUE(_tank->IsDaddy());
        EXPECT_GT(slime->KnockbackTime, 0);
        HitTank(slime.Get());  // inside the invulnerability: ignored, no charge spent
        EXPECT_EQ(w->CurNum, 2 - i);
        // Outlasts the 0.5 s of invulnerability; without the wait the next hit would be ignored
        // and spend no charge.
        Seconds(0.6f);
        EXPECT_FALSE(_tank->IsDaddy());
    }
    EXPECT_FALSE(w->GetShield()->GetNode()->ActiveSelf());
    HitTank(slime.Get());
    EXPECT_LT(Tank().CurHp, hp);
    EXPECT_EQ(w->CurNum, 0);
}

TEST_F(Weapon1021Test, TheShieldMirrorsWhenTheTankTurns) {
    WeaponCtrl1021* w = Arm1021(3, 30.0f, 0.5f);
    Step(3);
    ASSERT_NE(w->GetShield(), nullptr);
    ASSERT_TRUE(w->GetShield()->Spr);
    // Turns one way and then back, so a shield that flipped once and stayed would fail the second
    // pass. The tank's own flip is asserted first, as the shield is compared with the same
    // direction.
    for (float x : {1.0f, -1.0f}) {
        LmJoystickData data;
        data.Dir = {x, 0};
        LmEventArgs args{&data};
        LmEventMgr::Instance().Emit("JoystickDrag", args);
        ASSERT_EQ(_tank->Spr->FlipX(), x > 0);
        EXPECT_EQ(w->GetShield()->Spr->FlipX(), x > 0) << x;
    }
}

}  // namespace
}  // namespace weapontest
