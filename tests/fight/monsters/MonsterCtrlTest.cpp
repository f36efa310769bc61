// Monster behaviour: numbers, movement modes, knockback, freezing, damage and death,
// lifetimes, contact damage, and the bomber, shooter and projectile.
#include <cmath>

#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "fight/monsters/MonsterCtrl1050.h"
#include "fight/monsters/MonsterCtrl1089.h"
#include "fight/monsters/MonsterFixture.h"

namespace monstertest {
namespace {

using cfgs::EMonsterMoveType;
using engine::Ref;
using engine::Vec3;

// Hit points are truncated before the noise percentage is applied and again after it. The level
// multiplies them only when HpxLevel is set.
TEST(MonsterDataTest, HitPointsAndSpeedFollowLevelAndNoise) {
    struct Case {
        float Hp;
        bool HpxLevel;
        int Lv;
        float Noise;
        int CurHp;
        float CurSpd;  // for Spd 250
    };
    // 10.9 becomes 10, and 50 percent noise makes it 15; scaling first would give 16.35 and so 16.
    // In the last case 7 x 3 = 21, which 10 percent raises to 23.1, so 23. Speed is 250 / 500 =
    // 0.5, and the same noise makes it 0.75 or 0.55.
    for (const Case& c : {Case{10.9f, false, 7, 50, 15, 0.75f}, Case{10.9f, false, 1, 0, 10, 0.5f},
                          Case{10, true, 3, 0, 30, 0.5f}, Case{7, true, 3, 10, 23, 0.55f}}) {
        cfgs::Monster row = Row(Slime, c.Hp, 1, 250);
        row.HpxLevel = c.HpxLevel;
        MonsterData data(row, c.Lv, c.Noise);
        EXPECT_EQ(data.CurHp, c.CurHp) << c.Hp << " lv " << c.Lv << " noise " << c.Noise;
        EXPECT_FLOAT_EQ(data.CurSpd, c.CurSpd);
        // The data points at the row and does not copy it, so the row must live as long as the
        // monster.
        EXPECT_EQ(data.Cfg, &row);
    }
    // This constructor takes only hit points: there is no row, and the speed is zero.
    MonsterData box(10);
    EXPECT_EQ(box.Cfg, nullptr);
    EXPECT_EQ(box.CurSpd, 0);
}

class MonsterCtrlTest : public MonsterTest {
protected:
    MonsterCtrlTest() { Fight(); }
    // A line with a zero direction keeps the monster in place while its other behaviour goes on.
    // Without it the chase would disturb the positions that a test measures.
    static void Hold(const Ref<MonsterCtrl>& m) { m->SetMoveType(EMonsterMoveType::Line, MonsterMoveArgs::Line({})); }
    float Hp() { return Tank().CurHp; }
};

TEST_F(MonsterCtrlTest, AChaserMovesAtItsSpeedFacesItsWayAndStopsAtTheTank) {
    Ref<MonsterCtrl> m = Create(Slime, {-2, 0, 0});
    Seconds(1);
    EXPECT_NEAR(m->Position().x, -1, 0.02f);  // 1 unit per second
    EXPECT_FALSE(m->Spr->FlipX());            // moving right
    Ref<MonsterCtrl> left = Create(Slime, {2, 0, 0.5f});
    Step();
    EXPECT_TRUE(left->Spr->FlipX());
    Seconds(3);
    const Vec3 d = left->Position() - TankNode()->Position();
    // The limit is 0.08 squared plus a little slack, taken in the ground plane only. The monster
    // starts about 2.06 units away at 1 unit per second, so three seconds are enough.
    EXPECT_LE(d.x * d.x + d.z * d.z, 0.0064f + 0.001f);
    const Vec3 rest = left->Position();
    Step(5);
    // The comparison is exact: at rest the monster must not jitter around the tank.
    EXPECT_EQ(left->Position(), rest);
}

// A pooled monster comes back facing the way it last walked; it must still turn to the
// tank, and a monster made to face a line's way must turn back when it chases again.
TEST_F(MonsterCtrlTest, AChaserTurnsToTheTankWhicheverWayItsPooledSpriteLastFaced) {
    Ref<MonsterCtrl> m = Create(Slime, {2, 0, 0});
    Step();
    ASSERT_TRUE(m->Spr->FlipX());
    engine::Node* node = m->GetNode();
    Mgr().RemoveMonster(m.Get());
    Step();
    Ref<MonsterCtrl> again = Create(Slime, {-2, 0, 0});
    ASSERT_EQ(again->GetNode(), node);  // the same sprite, still mirrored
    Step();
    EXPECT_FALSE(again->Spr->FlipX());
    again->SetMoveType(EMonsterMoveType::Line, MonsterMoveArgs::Line({-1, 0, 0}));
    // A line sets the facing as soon as the mode changes, but a chaser turns only in its next
    // frame, hence the Step after the switch to Track.
    EXPECT_TRUE(again->Spr->FlipX());
    again->SetMoveType(EMonsterMoveType::Track);
    Step();
    EXPECT_FALSE(again->Spr->FlipX());
}

TEST_F(MonsterCtrlTest, LineMovesAlongItsDirectionAndFacesItOnce) {
    Ref<MonsterCtrl> m = Create(Slime, {0, 0, 1});
    // The direction has length 1, so one second at speed 1 moves x by -0.6 and z from 1 to 1.8.
    m->SetMoveType(EMonsterMoveType::Line, MonsterMoveArgs::Line({-0.6f, 0, 0.8f}));
    EXPECT_TRUE(m->Spr->FlipX());
    Seconds(1);
    EXPECT_NEAR(m->Position().x, -0.6f, 0.02f);
    EXPECT_NEAR(m->Position().z, 1.8f, 0.02f);
}

TEST_F(MonsterCtrlTest, LineYoyoSwingsBetweenItsPointsWithPeakSpeedEqualToItsSpeed) {
    const Vec3 start{1, 0, 1}, end{-1, 0, 1};
    Ref<MonsterCtrl> m = Create(Slime, start);
    m->SetMoveType(EMonsterMoveType::LineYoyo, MonsterMoveArgs::LineYoyo(start, end));
    EXPECT_TRUE(m->Spr->FlipX());
    // The swing is sinusoidal, so one leg takes longer than at constant speed: 2 units with a peak
    // of 1 unit per second need about 3.14 s, not 2.
    const float leg = 2 * engine::Pi / 2;  // |end - start| x pi / (2 x 1 unit/s)
    float fastest = 0, leftmost = 1;
    Vec3 last = m->Position();
    for (int i = 0; i < static_cast<int>(leg * 60) + 2; ++i) {
        Step();
        // The distance covered in one frame times 60 gives the speed in units per second.
        fastest = std::fmax(fastest, (m->Position() - last).Magnitude() * 60);
        leftmost = std::fmin(leftmost, m->Position().x);
        last = m->Position();
    }
    EXPECT_EQ(leftmost, end.x);  // it stood on the end point, then turned
    EXPECT_NEAR(fastest, 1, 0.01f);
    // Half a leg after the turn the monster passes the middle, which is x = 0.
    Seconds(leg / 2);
    EXPECT_NEAR(m->Position().x, 0, 0.05f);  // on its way back
}

TEST_F(MonsterCtrlTest, ALineYoyoWithoutSpeedStaysOnItsStart) {
    const Vec3 start{1, 0, 1};
    Ref<MonsterCtrl> m = Create(Slime, start);
    // The duration of a leg is divided by the speed, so a speed of zero needs its own handling or
    // the position would become invalid.
    m->Data->CurSpd = 0;
    m->SetMoveType(EMonsterMoveType::LineYoyo, MonsterMoveArgs::LineYoyo(start, {-1, 0, 1}));
    Seconds(1);
    EXPECT_EQ(m->Position(), start);
    // The speed is still zero and now the distance is too, which would make the leg 0 / 0.
    m->SetMoveType(EMonsterMoveType::LineYoyo, MonsterMoveArgs::LineYoyo(start, start));
    Step(3);
    EXPECT_EQ(m->Position(), start);
}

TEST_F(MonsterCtrlTest, HorWaveDriftsFromItsStartWithASmallWave) {
    Ref<MonsterCtrl> m = Create(Slime, {2, 0, 0.5f});
    m->SetMoveType(EMonsterMoveType::HorWave, MonsterMoveArgs::HorWave(-1));
    EXPECT_TRUE(m->Spr->FlipX());
    Step(30);
    // The wave runs on the monster's own life time, so the expected position is worked out from
    // that value. Near t = 0.5 it gives x = 1.75 and z = 0.5 - 0.16 x sin(4), about 0.62.
    const float t = m->CurLifeTime();
    EXPECT_NEAR(m->Position().x, 2 - 0.5f * t, 1e-4f);
    EXPECT_NEAR(m->Position().z, 0.5f - 0.16f * std::sin(8 * t), 1e-4f);
}

TEST_F(MonsterCtrlTest, KnockbackPushesAwayFromTheTankForATenthOfASecondAndAHalf) {
    Ref<MonsterCtrl> m = Create(Slime, {1, 0, 0});
    Hold(m);
    m->Knockback(1);  // speed 1 x (own 1 + 1)
    EXPECT_FLOAT_EQ(m->KnockbackTime, MonsterCtrl::KnockbackDuration);
    Step(8);  // 0.133 s: the last step overshoots the 0.12 s a little
    // Eight frames at 2 units per second add about 0.27. The same value is expected three frames
    // later, so the push has really ended.
    EXPECT_NEAR(m->Position().x, 1 + 2 * 8 * Frame, 1e-4f);
    EXPECT_LE(m->KnockbackTime, 0);
    Step(3);
    EXPECT_NEAR(m->Position().x, 1 + 2 * 8 * Frame, 1e-4f);
    // A push that the monster's own factor cancels does nothing.
    m->Data->ExtKnockback = -2;
    // The factor is now 1 - 2 + 1 = 0, so no knockback time is started at all.
    m->Knockback(1);
    EXPECT_LE(m->KnockbackTime, 0);
}

TEST_F(MonsterCtrlTest, KnockbackStepsDoNotRefileTheMonster) {
    Ref<MonsterCtrl> m = Create(Slime, {0.6f, 0, 0.3f});
    Hold(m);
    m->Knockback(3);  // 4 units/s for 0.12 s: across the cell boundary at 0.64
    Step(2);
    EXPECT_GT(m->Position().x, 0.64f);
    // During the push the stored cell lags behind the position, so code that reads Cell must not
    // take it for the exact place.
    EXPECT_EQ(m->Cell.X, 0);
    Step(8);  // movement again: filed under its new cell
    EXPECT_EQ(m->Cell.X, 1);
}

TEST_F(MonsterCtrlTest, FreezeResistanceDecidesWhetherAnOrdinaryFreezeHolds) {
    struct Case {
        cfgs::MonsterKey Kind;
        float Chance, ExtFreeze;
        bool Frozen;
    };
    // The outcome does not depend on a roll. A Golem resists a chance of 1 and gives way when 0.1
    // is added, while a Slime freezes at 0.01 but not at 0. Just matching the resistance is
    // therefore not enough.
    for (const Case& c : {Case{Golem, 1, 0, false}, Case{Golem, 1, 0.1f, true}, Case{Golem, 0.5f, 0, false},
                          Case{Slime, 0.01f, 0, true}, Case{Slime, 0, 0, false}}) {
        Ref<MonsterCtrl> m = Create(c.Kind, {1, 0, 1});
        m->Data->ExtFreeze = c.ExtFreeze;
        m->Ice(false, c.Chance, 2);
        EXPECT_EQ(m->IsFrozen(), c.Frozen) << c.Kind.Id << " chance " << c.Chance << " ext " << c.ExtFreeze;
        // The blue tint must go with the frozen state in both directions.
        EXPECT_EQ(m->Spr->GetColor() == (engine::Color{0, 0, 1, 1}), c.Frozen);
        Mgr().RemoveMonster(m.Get());
    }
}

TEST_F(MonsterCtrlTest, AFrozenMonsterNeitherMovesNorHurtsButIsStillPushed) {
    Ref<MonsterCtrl> m = Create(Slime, {0.3f, 0, 0});  // touching the tank
    m->Ice(false, 1, 1);
    const float hp = Hp();
    Step(30);
    EXPECT_EQ(m->Position(), (Vec3{0.3f, 0, 0}));
    EXPECT_FLOAT_EQ(Hp(), hp);
    // A strength of 0 still pushes, because the monster's own factor of 1 remains: 1 x (1 + 0) = 1
    // unit per second.
    m->Knockback(0);
    Step(3);
    EXPECT_GT(m->Position().x, 0.3f);
    // With the 33 frames before it this makes 1.15 s, past the one second freeze and long enough
    // to walk back to the tank.
    Seconds(0.6f);  // thawed: it chases and hurts again
    EXPECT_FALSE(m->IsFrozen());
    EXPECT_EQ(m->Spr->GetColor(), engine::Color::White());
    EXPECT_LT(Hp(), hp);
}

TEST_F(MonsterCtrlTest, TheGlobalFreezeOutlastsAnOrdinaryOne) {
    Ref<MonsterCtrl> m = Create(Slime, {1, 0, 1});
    // A global freeze given a duration of 0 does not run out. The ordinary freeze that follows
    // must not put its half second in its place, so only UnIce(true) ends it here.
    m->Ice(true, 1, 0);
    m->Ice(false, 1, 0.5f);
    Seconds(1);
    EXPECT_TRUE(m->IsFrozen());
    m->UnIce(true);
    EXPECT_FALSE(m->IsFrozen());
    EXPECT_EQ(m->Spr->GetColor(), engine::Color::White());
}

TEST_F(MonsterCtrlTest, ContactHurtsAtOnceThenEveryHalfSecondAndAgainAtOnceAfterLeaving) {
    Ref<MonsterCtrl> m = Create(Slime, {1, 0, 0});
    Hold(m);
    const float hp = Hp();
    m->GetNode()->SetPosition({0.3f, 0, 0});
    Step();
    EXPECT_FLOAT_EQ(Hp(), hp - 5);
    // 29 frames stay just short of the half second, and the single Step after them completes it.
    Step(29);
    EXPECT_FLOAT_EQ(Hp(), hp - 5);
    Step();
    EXPECT_FLOAT_EQ(Hp(), hp - 10);
    m->GetNode()->SetPosition({1, 0, 0});
    Step(2);
    // Leaving contact resets the attack time to zero, which is why the next touch hurts at once
    // instead of waiting out the half second.
    EXPECT_DOUBLE_EQ(m->LastAtkTime, 0);
    m->GetNode()->SetPosition({0.3f, 0, 0});
    Step();
    EXPECT_FLOAT_EQ(Hp(), hp - 15);
}

TEST_F(MonsterCtrlTest, DamageEndsInTheDeathAnimationWhoseEndRemovesTheMonster) {
    Ref<MonsterCtrl> m = Create(Zombie, {1, 0, 1});
    ASSERT_TRUE(m);
    Step(2);  // its controller has loaded
    ASSERT_TRUE(m->Anim->Controller());
    m->Hurt(LmDmgData(nullptr, 4));
    EXPECT_EQ(m->Data->CurHp, 6);
    EXPECT_GT(m->Spr->HitFlash(), 0) << "a hit flashes the body white";
    Seconds(0.25f);
    EXPECT_EQ(m->Spr->HitFlash(), 0);
    m->Hurt(LmDmgData(nullptr, 6));
    EXPECT_EQ(m->Anim->CurrentState(), "Die");
    EXPECT_GT(m->Spr->HitFlash(), 0) << "the killing hit flashes too";
    // A dying monster takes no more damage, so its death cannot start again or be counted twice.
    m->Hurt(LmDmgData(nullptr, 6));  // dying: ignored
    EXPECT_EQ(m->Data->CurHp, 0);
    Seconds(0.1f);
    EXPECT_GT(m->Spr->HitFlash(), 0) << "still white a tenth in";
    Seconds(0.35f);
    // At 0.45 s into the death animation the monster still counts, and by 0.55 s it is gone. The
    // kill has been counted by then.
    EXPECT_EQ(Mgr().MonsterCount(), 1);
    Seconds(0.1f);
    EXPECT_EQ(Mgr().MonsterCount(), 0);
    EXPECT_EQ(Mgr().KillCount(), 1);
    // Reused from the pool: alive, walking, untinted and unflashed again.
    m->Ice(false, 1, 5);
    m->Spr->SetHitFlash(1);
    Ref<MonsterCtrl> again = Create(Zombie, {1, 0, 1});
    // The pool hands back the very same object, so the freeze and the flash set just before are
    // what Create has to clear.
    EXPECT_EQ(again, m);
    EXPECT_EQ(again->Data->CurHp, 10);
    EXPECT_EQ(again->Anim->CurrentState(), "Walk");
    EXPECT_FALSE(again->IsFrozen());
    EXPECT_EQ(again->Spr->HitFlash(), 0);
}

TEST_F(MonsterCtrlTest, KillsSpareTheResistantAndAutomaticDeathsSpareNobody) {
    Ref<MonsterCtrl> golem = Create(Golem, {1, 0, 1});
    // Without the automatic flag a Golem does not lose a single hit point, whereas AutoDie ignores
    // its resistance.
    golem->Kill(false);
    EXPECT_EQ(golem->Data->CurHp, 100);
    golem->AutoDie();
    EXPECT_EQ(Mgr().MonsterCount(), 0);
    EXPECT_EQ(Mgr().KillCount(), 1);
    Ref<MonsterCtrl> slime = Create(Slime, {1, 0, 1});
    slime->Kill(true);
    EXPECT_TRUE(slime->IsAutoDie);
    EXPECT_EQ(Mgr().KillCount(), 2);
}

TEST_F(MonsterCtrlTest, AMonsterWithALifetimeDiesByItselfAndCountsAsAKill) {
    Ref<MonsterCtrl> m = Create(Zombie, {1, 0, 1});
    m->LifeTime = 5;
    // The two waits stop at 4.95 s and 5.05 s, on either side of the lifetime.
    Seconds(4.95f);
    EXPECT_GT(m->Data->CurHp, 0);
    Seconds(0.1f);
    EXPECT_EQ(m->Data->CurHp, 0);
    EXPECT_TRUE(m->IsAutoDie);
    Seconds(0.6f);  // its death animation
    EXPECT_EQ(Mgr().MonsterCount(), 0);
    EXPECT_EQ(Mgr().KillCount(), 1);
}

// ---- the bomber

TEST_F(MonsterCtrlTest, ABomberBlowsUpTwoSecondsAfterItsFuseHurtingOnlyATankRightBesideIt) {
    struct Case {
        float Distance;
        bool Hurt;
    };
    for (const Case& c : {Case{0.3f, true}, Case{0.34f, false}}) {
        // static_cast does not check the type, so the null check only notices a monster that was
        // not created. The Bomber key must lead to a template with this controller.
        auto* bomber = static_cast<MonsterCtrl1050*>(Create(Bomber, {c.Distance, 0, 0}).Get());
        ASSERT_NE(bomber, nullptr);
        Hold(bomber);
        const float hp = Hp();
        bomber->Hurt(LmDmgData(nullptr, 25));  // lights the fuse (dead: no contact damage)
        EXPECT_TRUE(bomber->IsBooming());
        // A kill does not cut a burning fuse short: the bomber is still counted 1.95 s later and
        // is gone after 2.05 s.
        bomber->Kill(false);
        Seconds(1.95f);
        EXPECT_FLOAT_EQ(Hp(), hp);
        EXPECT_EQ(Mgr().MonsterCount(), 1);
        Seconds(0.1f);
        EXPECT_EQ(Mgr().MonsterCount(), 0);
        EXPECT_FLOAT_EQ(Hp(), c.Hurt ? hp - MonsterCtrl1050::BlastDamage : hp) << c.Distance;
    }
    // Each blast counts as one kill, whether or not it hurt the tank.
    EXPECT_EQ(Mgr().KillCount(), 2);
}

TEST_F(MonsterCtrlTest, TouchingTheTankLightsTheBombersFuseAndStopsIt) {
    auto* bomber = static_cast<MonsterCtrl1050*>(Create(Bomber, {1, 0, 0}).Get());
    ASSERT_NE(bomber, nullptr);
    const float hp = Hp();
    Seconds(0.7f);  // 1 unit/s: touching after about 0.65 s
    EXPECT_TRUE(bomber->IsBooming());
    EXPECT_FLOAT_EQ(Hp(), hp - 5);
    const Vec3 at = bomber->Position();
    bomber->Hurt(LmDmgData(nullptr, 100));  // ignored while booming
    // The fuse was lit by touch, so the bomber still has its full 20 hit points.
    EXPECT_EQ(bomber->Data->CurHp, 20);
    Seconds(1);
    EXPECT_EQ(bomber->Position(), at);
    // The tank drives onto it: caught by the blast (beside it, at 0.35, it would not be).
    TankNode()->SetPosition(at - Vec3{0.2f, 0, 0});
    const float before = Hp();
    Seconds(1.1f);
    EXPECT_EQ(Mgr().MonsterCount(), 0);
    // The check is not exact because touching the tank may cost it more than the blast alone.
    EXPECT_LE(Hp(), before - MonsterCtrl1050::BlastDamage);
}

TEST_F(MonsterCtrlTest, AnInstantKillWithoutDropsRemovesABomberWithoutABlast) {
    auto* bomber = static_cast<MonsterCtrl1050*>(Create(Bomber, {0.3f, 0, 0}).Get());
    Hold(bomber);
    const float hp = Hp();
    bomber->Kill(true);
    EXPECT_EQ(Mgr().MonsterCount(), 0);
    // The wait is longer than the two second fuse, so a blast that was merely delayed would show
    // up.
    Seconds(2.5f);
    EXPECT_FLOAT_EQ(Hp(), hp);
    EXPECT_EQ(Mgr().KillCount(), 1);
}

// ---- the shooter and its projectile

TEST_F(MonsterCtrlTest, AShooterFiresEveryCooldownFromItsMuzzleUnlessFrozen) {
    auto* shooter = static_cast<MonsterCtrl1089*>(Create(Shooter, {2.5f, 0, 0}).Get());
    ASSERT_NE(shooter, nullptr);
    // The first shot comes after one second: there is none at 0.95 s, and one is under way by 1.05
    // s.
    Seconds(0.95f);
    EXPECT_EQ(Mgr().MonsterCount(), 1);
    Seconds(0.1f);
    Step(2);  // the projectile's template loads
    ASSERT_EQ(Mgr().MonsterCount(), 2);
    MonsterCtrl* shot = nullptr;
    // A projectile is a monster in the grid like the others, so it is found as the entry that is
    // not the shooter.
    for (const MonsterGrid::Entry& e : Mgr().Grid().All())
        if (e.Ctrl != shooter) shot = e.Ctrl;
    EXPECT_EQ(shot->MoveType(), EMonsterMoveType::Line);
    EXPECT_GT(shot->Position().y, 0);  // from the muzzle
    EXPECT_LT(shot->Position().x, 2.5f);
    shooter->Ice(false, 1, 3);
    // Two cooldowns would pass in this time, and the freeze of 3 s covers them both.
    Seconds(2.5f);
    int shots = 0;
    for (const MonsterGrid::Entry& e : Mgr().Grid().All()) shots += e.Ctrl != shooter;
    EXPECT_LE(shots, 1);  // the first may have hit the tank by now; no new one
}

TEST_F(MonsterCtrlTest, AProjectileIgnoresFreezingAndPushesAndSinksOutOfTheFight) {
    Ref<MonsterCtrl> shot = CreateBullet(Shot, {1, 0.05f, 0});
    ASSERT_TRUE(shot);
    TankNode()->SetPosition({0, 0, 3});  // it flies where the tank was
    shot->Ice(true, 1, 0);
    shot->Knockback(5);
    EXPECT_FALSE(shot->IsFrozen());
    EXPECT_LE(shot->KnockbackTime, 0);
    const float hp = Hp();
    // The projectile reaches the ground after half a second. Sinking below it removes the shot and
    // counts as a kill.
    Seconds(0.6f);  // 2 units/s, below the ground after 1 unit
    EXPECT_EQ(Mgr().MonsterCount(), 0);
    EXPECT_EQ(Mgr().KillCount(), 1);
    EXPECT_FLOAT_EQ(Hp(), hp);
}

TEST_F(MonsterCtrlTest, AProjectileShotDownIsRemovedAtOnce) {
    Ref<MonsterCtrl> shot = CreateBullet(Shot, {2, 0, 1});
    shot->Hurt(LmDmgData(nullptr, 1));
    // No frame is stepped first, so the removal happens inside Hurt itself, without a death
    // animation.
    EXPECT_EQ(Mgr().MonsterCount(), 0);
    EXPECT_FALSE(shot->GetNode()->ActiveSelf());
}

}  // namespace
}  // namespace monstertest
