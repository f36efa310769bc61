// Crowd separation: one ring of cells around the tank per frame, six frames for the
// whole 11 x 11 block; flying units, boxes and far monsters are left alone.
#include <cmath>
#include <utility>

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

// The rules walked the plain way, through each monster's node and the grid's lists, one
// ring around the tank's cell at the origin.
void SeparateByTheRules(int ring) {
    auto separable = [](const MonsterCtrl* m) { return m->InCrowd() && !m->IsDestroying() && m->Data->CurHp > 0; };
    std::vector<MonsterCtrl*> moved;
    auto separateFrom = [&](MonsterCtrl* a) {
        const MonsterCell around = MonsterCell::Of(a->Position());
        for (int i = -1; i <= 1; ++i)
            for (int j = -1; j <= 1; ++j)
                MonsterMgr::Instance().Grid().ForEachInCell({around.X + j, around.Z + i}, [&](const MonsterGrid::Entry& e) {
                    MonsterCtrl* b = e.Ctrl;
                    if (b == a || !separable(b)) return;
                    const Vec3 pa = a->Position(), pb = b->Position();
                    const float dx = pa.x - pb.x, dz = pa.z - pb.z;
                    const float r = std::sqrt(dx * dx + dz * dz);
                    const float overlap = a->Radius() + b->Radius() - r;
                    if (!(overlap > 0)) return;
                    const Vec3 n = r <= 1e-5f ? Vec3{} : Vec3{dx / r, 0, dz / r};
                    const bool ka = a->KnockbackTime > 0, kb = b->KnockbackTime > 0;
                    if (ka && !kb) {
                        b->GetNode()->SetPosition(pb - n * overlap);
                        moved.push_back(b);
                    } else if (!ka && kb) {
                        a->GetNode()->SetPosition(pa + n * overlap);
                        moved.push_back(a);
                    } else {
                        a->GetNode()->SetPosition(pa + n * (0.5f * overlap));
                        b->GetNode()->SetPosition(pb - n * (0.5f * overlap));
                        moved.push_back(a);
                        moved.push_back(b);
                    }
                });
    };
    for (int i = -ring; i <= ring; ++i)
        for (int j = -ring; j <= ring; ++j) {
            if (std::max(std::abs(i), std::abs(j)) != ring) continue;
            MonsterMgr::Instance().Grid().ForEachInCell({j, i}, [&](const MonsterGrid::Entry& e) {
                if (separable(e.Ctrl)) separateFrom(e.Ctrl);
            });
        }
    for (MonsterCtrl* m : moved) MonsterMgr::Instance().UpdateMonsterCell(m);
}

class DenseCrowdTest : public SeparationTest {
protected:
    // Rows 0.11 apart with a little jitter: radii of 0.15 overlap several neighbours.
    static Vec3 Spot(int i) {
        return {-1.2f + 0.11f * static_cast<float>(i % 22) + 0.013f * static_cast<float>(i % 5), 0,
                -1.0f + 0.37f * static_cast<float>(i / 22) + 0.017f * static_cast<float>(i % 7)};
    }
    // A packed crowd over the tank's 5 x 5 cells, some in knockback, a flyer and a dead
    // one among them, every one in place and held before the first pass.
    std::vector<Ref<MonsterCtrl>> MakeCrowd() {
        std::vector<Ref<MonsterCtrl>> crowd;
        for (int i = 0; i < 120; ++i) {
            crowd.push_back(Create(i == 40 ? Bat : Slime, Spot(i)));
            EXPECT_TRUE(crowd.back());
        }
        Hold(crowd);
        for (size_t i = 0; i < crowd.size(); ++i) {
            crowd[i]->GetNode()->SetPosition(Spot(static_cast<int>(i)));
            Mgr().UpdateMonsterCell(crowd[i].Get());
            crowd[i]->KnockbackTime = i % 9 == 0 ? 1.0f : 0.0f;
        }
        crowd[77]->Data->CurHp = 0;
        return crowd;
    }
    static std::vector<std::pair<float, float>> Places(const std::vector<Ref<MonsterCtrl>>& crowd) {
        std::vector<std::pair<float, float>> out;
        for (const Ref<MonsterCtrl>& m : crowd) out.emplace_back(m->Position().x, m->Position().z);
        return out;
    }
    static void RemoveAll(const std::vector<Ref<MonsterCtrl>>& crowd) {
        for (const Ref<MonsterCtrl>& m : crowd) Mgr().RemoveMonster(m.Get());
        Step();
    }
};

// Each pair's push depends on every push before it, so any change of order, or a
// position read before a push reached it, lands the crowd somewhere else.
TEST_F(DenseCrowdTest, SixPassesLandEveryMonsterExactlyWhereTheRulesWalkedInTheirOrderDo) {
    ASSERT_EQ(Mgr().SeparationRing(), 0);
    std::vector<Ref<MonsterCtrl>> crowd = MakeCrowd();
    const std::vector<std::pair<float, float>> before = Places(crowd);
    SixTicks();
    const std::vector<std::pair<float, float>> managed = Places(crowd);
    RemoveAll(crowd);

    crowd = MakeCrowd();
    ASSERT_EQ(Places(crowd), before);
    for (int ring = 0; ring < 6; ++ring) SeparateByTheRules(ring);
    const std::vector<std::pair<float, float>> expected = Places(crowd);
    int moved = 0;
    for (size_t i = 0; i < crowd.size(); ++i) {
        EXPECT_EQ(managed[i], expected[i]) << "monster " << i;
        moved += managed[i] != before[i];
        EXPECT_TRUE(Mgr().Grid().Contains(crowd[i].Get(), MonsterCell::Of(crowd[i]->Position()))) << "monster " << i;
    }
    EXPECT_GT(moved, 100);
    EXPECT_EQ(managed[40], before[40]);  // the flyer
    EXPECT_EQ(managed[77], before[77]);  // the dead one
}

}  // namespace
}  // namespace monstertest
