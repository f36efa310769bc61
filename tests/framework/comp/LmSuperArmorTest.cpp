// The pulsing outline: the sweep along the gradient and back, and that it follows game
// time (standing still while the fight is paused).
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/comp/LmSuperArmor.h"

namespace {

// The time is measured in cycles: 0.375 / 0.25 = 1.5, which is halfway down the fall and gives 2 -
// 1.5 = 0.5. At 10.25 it is 41 cycles, an odd number, so the sweep is at its top.
TEST(LmSuperArmor, PingPongRisesForOneCycleAndFallsForTheNext) {
    struct Case {
        double time;
        float want;
    };
    for (const Case& c : {Case{0, 0}, Case{0.125, 0.5f}, Case{0.25, 1}, Case{0.375, 0.5f}, Case{0.5, 0},
                          Case{0.625, 0.5f}, Case{10.25, 1}})
        EXPECT_NEAR(LmSuperArmor::PingPong(c.time, 0.25f), c.want, 1e-5) << c.time;
    // A zero cycle would otherwise mean dividing by zero.
    EXPECT_EQ(LmSuperArmor::PingPong(3, 0), 0) << "no cycle, no sweep";
}

TEST(LmSuperArmor, TheGradientSpreadsItsKeysEvenly) {
    const std::vector<engine::Color> g = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    EXPECT_EQ(LmSuperArmor::Evaluate(g, 0), g[0]);
    EXPECT_EQ(LmSuperArmor::Evaluate(g, 0.5f), g[1]);
    EXPECT_EQ(LmSuperArmor::Evaluate(g, 1), g[2]);
    // Three keys sit at 0, 0.5 and 1, so 0.25 is halfway from red to green: half of each.
    const engine::Color quarter = LmSuperArmor::Evaluate(g, 0.25f);
    EXPECT_NEAR(quarter.r, 0.5f, 1e-5);
    EXPECT_NEAR(quarter.g, 0.5f, 1e-5);
    // A single key has no neighbour to blend with and gives its own colour at any position.
    EXPECT_EQ(LmSuperArmor::Evaluate({{0.2f, 0.3f, 0.4f, 1}}, 0.7f), (engine::Color{0.2f, 0.3f, 0.4f, 1}));
    EXPECT_EQ(LmSuperArmor::Evaluate(g, 3), g[2]) << "clamped";
}

TEST(LmSuperArmor, TheOutlineFollowsGameTimeAndGoesWithTheComponent) {
    engine::Node* node = engine::Node::Create("Boss");
    auto* sr = node->AddComponent<engine::SpriteRenderer>();
    auto* armour = node->AddComponent<LmSuperArmor>();
    armour->colorGradient = {{1, 0, 0, 1}, {0, 0, 1, 1}};
    armour->cycleTime = 0.25f;
    engine::Engine::Run(13, 0.01f);  // 0.13 s: a little past the middle of the rise
    const engine::Color rising = sr->Outline();
    EXPECT_GT(rising.a, 0);
    // Blue equals the sweep position, about 0.13 / 0.25 = 0.52. The tolerance of 0.05 stands for
    // 0.0125 s, a little more than one frame.
    EXPECT_NEAR(rising.b, engine::Time::TimeSinceStart() / 0.25, 0.05);
    engine::Time::SetTimeScale(0);
    engine::Engine::Run(30, 0.01f);
    EXPECT_EQ(sr->Outline(), rising) << "paused, the pulse stands still";
    engine::Time::SetTimeScale(1);
    armour->Destroy();
    // The rim is checked after a frame, so it need not vanish within Destroy itself.
    engine::Engine::Run(1, 0.01f);
    EXPECT_EQ(sr->Outline().a, 0) << "a reused renderer keeps no rim";
}

}  // namespace
