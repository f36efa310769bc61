// Crowd separation: one ring of cells around the tank per frame, six frames for the
// whole 11 x 11 block; flying units, boxes and far monsters are left alone.
#include <cmath>

#include "fight/monsters/MonsterFixture.h"

namespace monstertest {
namespace {

using engine::Ref;
using engine::Vec3;

class SeparationTest : public MonsterTest {
protected:
    SeparationTest() { Fight(); }
    // Holds every monster still (and out of knockback) so only the separation moves them.
    static void Hold(const std::vector<Ref<MonsterCtrl>>& monsters) {
        for (const Ref<MonsterCtrl>& m : monsters) m->SetMoveType(cfgs::EMonsterMoveType::Line, MonsterMoveArgs::Line({}));
    }
    static float Gap(const Ref<MonsterCtrl>& a, const Ref<MonsterCtrl>& b) {
        Vec3 d = a->Position() - b->Position();
        return std::sqrt(d.x * d.x + d.z * d.z);
    }
    // Six manager frames: every ring once.
    static void SixTicks() {
        for (int i = 0; i < 6; ++i) Mgr().Tick(0);
    }
};

TEST_F(SeparationTest, OverlappingMonstersEndUpJustTouchingEachMovedHalfTheOverlap) {
    for (MonsterSearch search : {MonsterSearch::Grid, MonsterSearch::Scan}) {
        Mgr().SetSearch(search);
        Ref<MonsterCtrl> a = Create(Slime, {1.0f, 0, 0.5f}), b = Create(Slime, {1.1f, 0, 0.5f});
        Ref<MonsterCtrl> far = Create(Slime, {2.5f, 0, 0.5f}), near = Create(Slime, {2.6f, 0, 1.2f});
        Hold({a, b, far, near});
        SixTicks();
        EXPECT_NEAR(Gap(a, b), 2 * Radius, 1e-4f);
        EXPECT_NEAR(a->Position().x, 0.9f, 1e-4f);  // each moved half of the 0.2 overlap along x
        EXPECT_NEAR(b->Position().x, 1.2f, 1e-4f);
        EXPECT_NEAR(a->Position().z, 0.5f, 1e-5f);
        EXPECT_EQ(far->Position(), (Vec3{2.5f, 0, 0.5f}));  // apart: left alone
        for (Ref<MonsterCtrl> m : {a, b, far, near}) Mgr().RemoveMonster(m.Get());
    }
}

TEST_F(SeparationTest, AMonsterInKnockbackPushesTheOtherAsideAlone) {
    Ref<MonsterCtrl> a = Create(Slime, {1.0f, 0, 0.5f}), b = Create(Slime, {1.1f, 0, 0.5f});
    Hold({a, b});
    a->KnockbackTime = 1;  // read by the separation only
    SixTicks();
    EXPECT_NEAR(a->Position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(b->Position().x, 1.3f, 1e-4f);
}

TEST_F(SeparationTest, FlyersDeadMonstersAndFarMonstersAreNotSeparated) {
    struct Case {
        cfgs::MonsterKey Kind;
        Vec3 At;
        bool Dead;
    };
    for (const Case& c : {Case{Bat, {1.0f, 0, 0.5f}, false}, Case{Slime, {1.0f, 0, 0.5f}, true},
                          Case{Slime, {4.0f, 0, 0.5f}, false}}) {  // cell 6: outside the five rings
        Ref<MonsterCtrl> a = Create(c.Kind, c.At), b = Create(c.Kind, c.At + Vec3{0.1f, 0, 0});
        Hold({a, b});
        if (c.Dead) a->Data->CurHp = 0;
        SixTicks();
        EXPECT_NEAR(Gap(a, b), 0.1f, 1e-5f) << c.Kind.Id << " at " << c.At.x;
        Mgr().RemoveMonster(a.Get());
        Mgr().RemoveMonster(b.Get());
    }
}

TEST_F(SeparationTest, OneRingPerFrameStartingWithTheTanksCell) {
    EXPECT_EQ(Mgr().SeparationRing(), 0);
    Ref<MonsterCtrl> a = Create(Slime, {1.40f, 0, 0.1f}), b = Create(Slime, {1.45f, 0, 0.1f});  // ring 2
    Hold({a, b});
    Mgr().Tick(0);  // ring 0
    Mgr().Tick(0);  // ring 1
    EXPECT_NEAR(Gap(a, b), 0.05f, 1e-5f);
    Mgr().Tick(0);  // ring 2
    EXPECT_NEAR(Gap(a, b), 2 * Radius, 1e-4f);
    EXPECT_EQ(Mgr().SeparationRing(), 3);
    Mgr().Tick(0), Mgr().Tick(0), Mgr().Tick(0);
    EXPECT_EQ(Mgr().SeparationRing(), 0);
}

TEST_F(SeparationTest, AMonsterPushedAcrossACellBoundaryIsFoundUnderItsNewCell) {
    Ref<MonsterCtrl> a = Create(Slime, {0.66f, 0, 0.3f}), b = Create(Slime, {0.70f, 0, 0.3f});
    Hold({a, b});
    ASSERT_EQ(a->Cell.X, 1);
    SixTicks();
    EXPECT_LT(a->Position().x, 0.64f);
    EXPECT_EQ(a->Cell, (MonsterCell{0, 0}));
    EXPECT_TRUE(Mgr().Grid().Contains(a.Get(), {0, 0}));
    bool found = false;
    for (const Ref<MonsterCtrl>& m : Mgr().GetNearbyMonsters({-0.6f, 0, 0.3f})) found = found || m == a;
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace monstertest
