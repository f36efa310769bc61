// The tank controller on its own: driving and facing by joystick events, the strip of a
// horizontal level, regeneration, damage with armour and reflection, invulnerability,
// the HP bar and the pickup zone.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "fight/FightTestSupport.h"
#include "fight/monsters/MonsterCtrl.h"
#include "framework/events/LmEventMgr.h"
#include "framework/ui/LmJoystickData.h"
#include "tables/Level.h"
#include "tables/Monster.h"

using cfgs::EAttrKey;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float Frame = 1.0f / 60;

class TankCtrlTest : public testing::Test {
protected:
    // The smallest set of tables the tank needs: speed and luck bases of round numbers, and one
    // monster row for the reflection test.
    void SetUp() override {
        FixtureTables tables;
        cfgs::Global global;
        global.Id = 1;
        global.BaseSpd = 1.5f;
        global.BaseLuck = 1;
        tables.Set("tbglobal", std::vector<cfgs::Global>{global});
        cfgs::Monster m;
        m.Id = 1001;
        m.SubId = 1;
        m.Hp = 100;
        tables.Set("tbmonster", std::vector<cfgs::Monster>{m});
        tables.Load();
        // A tank of 100 HP without extra attributes. Tests add theirs to cfg before Make, since
        // the tank's numbers are built from the row at that point.
        cfg = fighttest::PlainTank(100);
    }
    TankCtrl* Make() {
        tank = fighttest::MakeTank(cfg);
        // One frame has to pass before the tests send joystick events, so that the tank is enabled
        // and listening.
        engine::Engine::Step(Frame);  // enabled and started
        return tank;
    }
    // The event carries a pointer to the fixture's own data, which outlives the call, so the
    // direction stays readable after the drag.
    void Drag(Vec2 dir) {
        data.Dir = dir;
        LmEventMgr::Instance().Emit("JoystickDrag", LmEventArgs{&data});
    }
    // data.Dir keeps the last dragged direction here; the release is told by the event alone.
    void Up() { LmEventMgr::Instance().Emit("JoystickUp", LmEventArgs{&data}); }
    Vec3 Pos() const { return tank->GetNode()->Position(); }
    float Hp() const { return tank->Data->CurHp; }

    // A member and not a local, because TankData keeps a reference to its row for as long as the
    // tank lives.
    cfgs::Tank cfg;
    TankCtrl* tank = nullptr;
    LmJoystickData data;
};

TEST_F(TankCtrlTest, DrivesAtFullSpeedWhereTheJoystickPointsAndStopsOnRelease) {
    Make();
    EXPECT_EQ(tank->LastDir, Vec2(-1, 0));
    EXPECT_FLOAT_EQ(tank->Anim->Speed(), 0);
    Drag(Vec2(0.6f, 0.8f));
    EXPECT_FLOAT_EQ(tank->Anim->Speed(), 1);
    engine::Engine::Run(60, Frame);
    // 60 frames are one second at speed 1.5, and the joystick's y moves the tank along world z:
    // 0.9 in x and 1.2 in z.
    EXPECT_NEAR(Pos().x, 1.5f * 0.6f, 1e-3);
    EXPECT_NEAR(Pos().z, 1.5f * 0.8f, 1e-3);
    EXPECT_FLOAT_EQ(Pos().y, 0);
    EXPECT_EQ(tank->LastDir, Vec2(0.6f, 0.8f));
    // No further drag (the knob rests inside the dead radius): it keeps going.
    engine::Engine::Run(30, Frame);
    // One and a half seconds in all since the drag: 1.5 * 0.6 * 1.5 = 1.35.
    EXPECT_NEAR(Pos().x, 1.5f * 0.6f * 1.5f, 1e-3);
    Up();
    EXPECT_FLOAT_EQ(tank->Anim->Speed(), 0);
    Vec3 stopped = Pos();
    engine::Engine::Run(10, Frame);
    EXPECT_EQ(Pos(), stopped);
    // Stopping clears the movement but not LastDir, which still tells where the tank last headed.
    EXPECT_EQ(tank->LastDir, Vec2(0.6f, 0.8f));
}

TEST_F(TankCtrlTest, FacingFlipsOnlyWhenTheHorizontalDirectionChanges) {
    Make();
    // The mount's own scale is read first, so the checks concern only its sign: it is mirrored
    // with the sprite and keeps its size.
    float mount = tank->FirePos->LocalScale().x;
    struct Step {
        Vec2 dir;
        bool flipped;
        float mountSign;
    };
    // Unflipped faces left. Straight up or down keeps the facing.
    for (Step s : {Step{{-1, 0}, false, 1}, Step{{0, 1}, false, 1}, Step{{1, 0}, true, -1}, Step{{0.5f, 0.5f}, true, -1},
                   Step{{0, -1}, true, -1}, Step{{-0.1f, 0.9f}, false, 1}}) {
        Drag(s.dir);
        EXPECT_EQ(tank->Spr->FlipX(), s.flipped) << s.dir.x << "," << s.dir.y;
        EXPECT_FLOAT_EQ(tank->FirePos->LocalScale().x, mount * s.mountSign) << s.dir.x << "," << s.dir.y;
    }
}

TEST_F(TankCtrlTest, MalformedOrLateJoystickEventsAreIgnored) {
    Make();
    // First an event without an argument, then one whose argument is not joystick data; neither
    // may change the direction.
    LmEventMgr::Instance().Emit("JoystickDrag", LmEventArgs{});
    LmEventMgr::Instance().Emit("JoystickDrag", LmEventArgs{42});
    EXPECT_EQ(tank->Dir(), Vec2());
    // Defeat begins below zero, as a tank at exactly 0 HP is still alive.
    tank->Data->CurHp = -1;  // dying
    Drag({1, 0});
    EXPECT_EQ(tank->Dir(), Vec2());
    EXPECT_FALSE(tank->Spr->FlipX());
}

TEST_F(TankCtrlTest, TheStickAsLeftDuringARevivalTakesEffectWhenTheTankComesBack) {
    struct Case {
        const char* name;
        bool release;
        bool dragAgain;  // pressed again afterwards, pointing down
        Vec2 dirAfter;
    };
    for (const Case& c : {Case{"released", true, false, {}}, Case{"released and held again", true, true, {0, -1}},
                          Case{"turned without release", false, true, {0, -1}}, Case{"untouched", false, false, {1, 0}}}) {
        Make();
        Drag({1, 0});
        engine::Engine::Run(5, Frame);
        tank->Data->CurHp = -1;  // down: the joystick is ignored until it comes back
        if (c.release) Up();
        if (c.dragAgain) Drag({0, -1});
        // While the tank is down, Dir keeps the value from before, whatever the stick did. The
        // last state of the stick is applied only on revival.
        EXPECT_EQ(tank->Dir(), Vec2(1, 0)) << c.name;
        // Starting from 0, the heal brings the tank to 50 HP, and with it the stick takes effect
        // again.
        tank->Data->CurHp = 0;
        tank->Heal(50);
        const Vec3 back = Pos();
        engine::Engine::Run(30, Frame);
        EXPECT_EQ(tank->Dir(), c.dirAfter) << c.name;
        // 30 frames are half a second, so the tank covers 1.5 * 0.5 = 0.75 in the new direction,
        // or nothing if the stick was released.
        EXPECT_NEAR(Pos().x - back.x, 1.5f * 0.5f * c.dirAfter.x, 1e-3) << c.name;
        EXPECT_NEAR(Pos().z - back.z, 1.5f * 0.5f * c.dirAfter.y, 1e-3) << c.name;
        EXPECT_FLOAT_EQ(tank->Anim->Speed(), c.dirAfter == Vec2() ? 0 : 1) << c.name;
        // Each case gets a new tank, so the direction left by one does not carry over to the next.
        tank->GetNode()->Destroy();
        engine::Engine::Step(Frame);
    }
}

TEST_F(TankCtrlTest, AHorizontalLevelKeepsTheTankOnItsStrip) {
    cfgs::Level level;
    level.SpawnType = cfgs::ELevelSpawnType::Horizontal;
    FightMgr::Instance().LevelCfg = &level;
    Make();
    Drag({0.6f, 0.8f});
    engine::Engine::Run(240, Frame);
    // Four seconds at 1.5 * 0.8 would carry the tank to z = 4.8, so the strip's edge has stopped
    // it. Movement along x is not limited and reaches 3.6.
    EXPECT_FLOAT_EQ(Pos().z, TankCtrl::StripHalfHeight);
    EXPECT_NEAR(Pos().x, 1.5f * 0.6f * 4, 1e-3);
    Drag({0, -1});
    engine::Engine::Run(300, Frame);
    EXPECT_FLOAT_EQ(Pos().z, -TankCtrl::StripHalfHeight);
    // LevelCfg points to the local level, so it is cleared before that goes out of scope.
    FightMgr::Instance().LevelCfg = nullptr;
}

TEST_F(TankCtrlTest, ArmourTakesOffTheTruncatedDifferenceButEveryHitCostsAtLeastOne) {
    cfg.BaseAttrList.push_back(fighttest::MakeAttr(EAttrKey::Def, 3));
    Make();
    struct Case {
        int dmg;
        float cost;
    };
    // With 3 armour, 10 costs 7 and 4 costs 1 by plain subtraction. 3, 0 and -5 would cost nothing
    // or even heal, and are raised to 1.
    for (Case c : {Case{3, 1}, {10, 7}, {0, 1}, {-5, 1}, {4, 1}}) {
        float before = Hp();
        tank->Hurt(LmDmgData(nullptr, c.dmg));
        EXPECT_FLOAT_EQ(before - Hp(), c.cost) << c.dmg;
    }
}

TEST_F(TankCtrlTest, ReflectionSendsTheRoundedUpShareBackEvenWhenTheHitIsSmall) {
    cfg.BaseAttrList.push_back(fighttest::MakeAttr(EAttrKey::ReDmg, 30));
    Make();
    engine::Node* node = engine::Node::Create("Monster");
    engine::Node::Create("DmgPos", node);
    auto* monster = node->AddComponent<MonsterCtrl>();
    monster->DmgPos = node->Find("DmgPos");
    cfgs::MonsterKey key;
    key.Id = 1001;
    key.SubId = 1;
    ASSERT_TRUE(monster->Init(key, std::nullopt));
    int before = monster->Data->CurHp;
    tank->Hurt(LmDmgData(engine::Ref<engine::Component>(monster), 10));
    // 30 % of 10 is exactly 3. The next hit of 11 gives 3.3, which rounds up to 4.
    EXPECT_EQ(monster->Data->CurHp, before - 3);
    tank->Hurt(LmDmgData(engine::Ref<engine::Component>(monster), 11));
    EXPECT_EQ(monster->Data->CurHp, before - 3 - 4);
    // Reflecting does not soften the hit: the tank still pays both in full.
    EXPECT_FLOAT_EQ(Hp(), 100 - 10 - 11);
}

TEST_F(TankCtrlTest, ExactlyZeroHpIsAlive) {
    Make();
    tank->Hurt(LmDmgData(nullptr, 100));
    EXPECT_FLOAT_EQ(Hp(), 0);
    EXPECT_FALSE(tank->IsDefeated());
    EXPECT_FALSE(FightMgr::Instance().GameOver);
    // The bar is empty although the tank lives, so an empty bar is no sign of defeat.
    EXPECT_FLOAT_EQ(tank->HpBar->LocalScale().x, 0);
    // Still alive: it regenerates and drives.
    Drag({1, 0});
    engine::Engine::Run(10, Frame);
    EXPECT_GT(Pos().x, 0);
}

// A hit that leaves the tank standing flashes its body white for a moment; the fatal
// one leaves it unflashed for the revive or the defeat frame.
TEST_F(TankCtrlTest, AHitFlashesTheBodyAndTheFatalOneDoesNot) {
    Make();
    tank->Hurt(LmDmgData(nullptr, 10));
    EXPECT_GT(tank->Spr->HitFlash(), 0);
    engine::Engine::Run(13, Frame);  // 0.22 s
    EXPECT_EQ(tank->Spr->HitFlash(), 0);
    tank->Hurt(LmDmgData(nullptr, 10));
    // The flash must be running again when the fatal hit lands, to show that this hit ends it and
    // does not merely fail to start one.
    ASSERT_GT(tank->Spr->HitFlash(), 0);
    tank->Hurt(LmDmgData(nullptr, 1000));
    EXPECT_TRUE(tank->IsDefeated());
    EXPECT_EQ(tank->Spr->HitFlash(), 0);
}

TEST_F(TankCtrlTest, RegenerationHealsOncePerAccumulatedSecondEvenAtNineFramesPerSecond) {
    cfg.BaseAttrList.push_back(fighttest::MakeAttr(EAttrKey::Heal, 2));
    Make();
    tank->Data->CurHp = 50;
    // Nine float steps of 1/9 need not add up to exactly 1, yet the heal has to fall on the ninth
    // frame and not slip to the tenth.
    const float dt = 1.0f / 9;
    std::vector<int> healedAt;
    for (int frame = 1; frame <= 27; ++frame) {
        float before = Hp();
        engine::Engine::Step(dt);
        if (Hp() > before) {
            EXPECT_FLOAT_EQ(Hp() - before, 2) << frame;
            healedAt.push_back(frame);
        }
    }
    // The first frame after the reset only starts the clock: 9 frames of 1/9 s make a second.
    EXPECT_EQ(healedAt, (std::vector<int>{9, 18, 27}));
    EXPECT_FLOAT_EQ(tank->Data->TotalHeal, 6);
}

TEST_F(TankCtrlTest, HealingStopsAtTheMaximumAndAFullTankDoesNotAccumulate) {
    cfg.BaseAttrList.push_back(fighttest::MakeAttr(EAttrKey::Heal, 5));
    Make();
    tank->Data->CurHp = 97;
    engine::Engine::Run(61, Frame);
    EXPECT_FLOAT_EQ(Hp(), 100);
    // Only the 3 HP really gained count as healing, not the 5 the attribute offers.
    EXPECT_FLOAT_EQ(tank->Data->TotalHeal, 3);
    tank->Data->CurHp = 99;  // after 2 s at full HP the next step is still a second away
    // 59 frames stay just under a second, so a heal here would mean that time at full HP had been
    // saved up. The two frames after it complete the second.
    engine::Engine::Run(59, Frame);
    EXPECT_FLOAT_EQ(Hp(), 99);
    engine::Engine::Run(2, Frame);
    EXPECT_FLOAT_EQ(Hp(), 100);
}

TEST_F(TankCtrlTest, ANewInvulnerabilityReplacesTheRemainingTime) {
    Make();
    tank->SetDaddy(3);
    engine::Engine::Run(30, Frame);
    // About 2.5 s of the first period remain. The shorter one replaces them: neither the longer
    // time nor the sum is kept.
    tank->SetDaddy(0.5f);
    tank->Hurt(LmDmgData(nullptr, 10));
    EXPECT_FLOAT_EQ(Hp(), 100);
    // 29 frames are 0.483 s, just short of the 0.5 s, and two more make 0.517 s.
    engine::Engine::Run(29, Frame);
    EXPECT_TRUE(tank->IsDaddy());
    engine::Engine::Run(2, Frame);
    EXPECT_FALSE(tank->IsDaddy());
    tank->Hurt(LmDmgData(nullptr, 10));
    EXPECT_FLOAT_EQ(Hp(), 90);
}

TEST_F(TankCtrlTest, InvulnerabilityDoesNotRunDownWhilePaused) {
    Make();
    tank->SetDaddy(0.5f);
    engine::Time::SetTimeScale(0);
    // Two seconds' worth of frames, four times the period, but at time scale 0 none of it counts.
    engine::Engine::Run(120, Frame);
    EXPECT_TRUE(tank->IsDaddy());
    // The time scale is global, so it is set back to 1 both for the rest of this test and for the
    // tests after it.
    engine::Time::SetTimeScale(1);
    engine::Engine::Run(32, Frame);
    EXPECT_FALSE(tank->IsDaddy());
}

TEST_F(TankCtrlTest, ThePickupZoneScalesWithItsAttribute) {
    cfg.BaseAttrList.push_back(fighttest::MakeAttr(EAttrKey::PickAreaAdd, 20));
    Make();
    EXPECT_EQ(tank->PickupArea->LocalScale(), Vec3(1.2f, 1.2f, 1.2f));
    // The attribute is a percentage and the update adds to it: 20 + 30 = 50, so the scale becomes
    // 1.5 and not 1.2 * 1.3.
    tank->Data->UpdateAttr(EAttrKey::PickAreaAdd, 30);
    EXPECT_EQ(tank->PickupArea->LocalScale(), Vec3(1.5f, 1.5f, 1.5f));
}

}  // namespace
