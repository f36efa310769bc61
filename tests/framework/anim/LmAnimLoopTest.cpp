// The looping tweens: each component's animation at a few points of its cycle, scaled and
// unscaled time, and that the loop ends with its node.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "framework/anim/LmAnimFade.h"
#include "framework/anim/LmAnimMoveLoop.h"
#include "framework/anim/LmAnimMoveYoyo.h"
#include "framework/anim/LmAnimRotate.h"
#include "framework/anim/LmAnimScale.h"
#include "framework/anim/LmAnimShakeRotation.h"
#include "framework/anim/LmAnimUpDown.h"

namespace {

// A fixed step that divides the checked times evenly: a quarter of a one-second cycle is 25
// frames.
constexpr float LoopDt = 0.01f;

// Rounds to the nearest frame count, so float error in the division cannot drop a frame.
void Seconds(float s) { engine::Engine::Run(static_cast<int>(std::lround(s / LoopDt)), LoopDt); }

// The position is set before a loop is added, so the offsets expected below count from it.
engine::Node* At(engine::Vec3 p) {
    engine::Node* node = engine::Node::Create("Fx");
    node->SetLocalPosition(p);
    return node;
}

// Each loop a quarter, three quarters and five quarters into its cycle (1 s; 10 s for the
// turn), clear of the loop's ends; the node starts at (1, 2, 3) unrotated at scale 1.
// An in-out sine is 0.1464 of the way a quarter in and 0.8536 three quarters in.
struct Case {
    std::string name;
    // Attaches and sets up the loop; value then reads the single number that loop changes.
    std::function<void(engine::Node*)> add;
    std::function<float(engine::Node*)> value;
    float quarter, threeQuarters, fiveQuarters;
};

TEST(LmAnimLoop, EachLoopPlaysItsCycleForEver) {
    // Expected values are the start plus the eased share of the move. The yoyo gives 3 + 4 *
    // 0.1464 = 3.586 and 3 + 4 * 0.8536 = 6.414. At five quarters a yoyo is a quarter into its way
    // back, hence 6.414 again, while the move loop has restarted and reads 1.5. The scale goes
    // down: 1 - 0.5 * 0.1464 = 0.9268.
    const std::vector<Case> cases = {
        {"move loop: linear, back to the start each time",
         [](engine::Node* n) { n->AddComponent<LmAnimMoveLoop>()->move = {2, 0, 0}; },
         [](engine::Node* n) { return n->LocalPosition().x; }, 1.5f, 2.5f, 1.5f},
        {"move yoyo: there and back",
         [](engine::Node* n) { n->AddComponent<LmAnimMoveYoyo>()->move = {0, 0, 4}; },
         [](engine::Node* n) { return n->LocalPosition().z; }, 3.586f, 6.414f, 6.414f},
        {"up and down along y",
         [](engine::Node* n) { n->AddComponent<LmAnimUpDown>()->move = 10; },
         [](engine::Node* n) { return n->LocalPosition().y; }, 3.464f, 10.536f, 10.536f},
        {"scale: breathes to 0.5 and back",
         [](engine::Node* n) { n->AddComponent<LmAnimScale>()->scale = 0.5f; },
         [](engine::Node* n) { return n->LocalScale().x; }, 0.9268f, 0.5732f, 0.5732f},
        {"rotate: a full turn per 10 s about z",
         [](engine::Node* n) { n->AddComponent<LmAnimRotate>(); },
         [](engine::Node* n) {
             // Turns the x axis by the node's rotation and measures its angle. atan2 stays within
             // -180 to 180, so three quarters of a turn reads -90 and five quarters reads 90.
             const engine::Vec3 right = n->LocalRotation() * engine::Vec3{1, 0, 0};
             return std::atan2(right.y, right.x) * 180 / 3.14159265f;
         },
         90, -90, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node* node = At({1, 2, 3});
        c.add(node);
        // The cycle length is chosen by the start of the case's name, so renaming the rotate case
        // would test it at the wrong times.
        const bool rotate = c.name.rfind("rotate", 0) == 0;
        const float quarter = rotate ? 2.5f : 0.25f;
        Seconds(quarter);
        EXPECT_NEAR(c.value(node), c.quarter, 0.05f);
        // Waits add up: a quarter, then two more to three quarters, then two more to five
        // quarters.
        Seconds(2 * quarter);
        EXPECT_NEAR(c.value(node), c.threeQuarters, 0.05f);
        Seconds(2 * quarter);
        EXPECT_NEAR(c.value(node), c.fiveQuarters, 0.05f);
        node->Destroy();
        Seconds(0.1f);
    }
}

TEST(LmAnimLoop, UnscaledLoopsMoveWhileThePauseHoldsTheOthers) {
    engine::Node* scaled = At({0, 0, 0});
    engine::Node* unscaled = At({0, 0, 0});
    scaled->AddComponent<LmAnimMoveYoyo>()->move = {0, 0, 1};
    auto* loop = unscaled->AddComponent<LmAnimMoveYoyo>();
    loop->move = {0, 0, 1};
    loop->unScaledTime = true;
    // Paused before the first frame, so the scaled loop must stay at exactly 0, while the unscaled
    // one reaches the middle of its ease, 0.5, after half a second.
    engine::Time::SetTimeScale(0);
    Seconds(0.5f);
    EXPECT_EQ(scaled->LocalPosition().z, 0);
    EXPECT_NEAR(unscaled->LocalPosition().z, 0.5f, 0.02f);
    // The time scale is global, so it is restored for the tests that follow.
    engine::Time::SetTimeScale(1);
}

TEST(LmAnimLoop, TheLoopEndsWithItsNode) {
    engine::Node* node = At({0, 0, 0});
    auto* loop = node->AddComponent<LmAnimScale>();
    Seconds(0.2f);
    ASSERT_TRUE(loop->Animation().IsActive());
    // A copy of the handle, because the component goes with its node and must not be read after
    // Destroy.
    const engine::Tween tween = loop->Animation();
    node->Destroy();
    Seconds(0.1f);
    EXPECT_FALSE(tween.IsActive());
}

TEST(LmAnimFade, OpacityStartsAtStartFadeAndSwingsToEndFadeAndBack) {
    engine::Node* node = engine::Node::Create("Glow");
    auto* img = node->AddComponent<engine::ui::Image>();
    auto* fade = node->AddComponent<LmAnimFade>();
    fade->img = engine::Ref<engine::ui::Graphic>(img);
    // Both fades are given on a 0 to 255 scale, while the tint's alpha runs from 0 to 1: 200
    // becomes about 0.784 and 50 about 0.196.
    fade->startFade = 200;
    fade->endFade = 50;
    engine::Engine::Run(1, LoopDt);
    EXPECT_NEAR(img->Tint.a, 200 / 255.0f, 0.01f);
    // Completes the first second, where the swing reaches its far end; one more second brings it
    // back.
    Seconds(0.99f);
    EXPECT_NEAR(img->Tint.a, 50 / 255.0f, 0.01f);
    Seconds(1);
    EXPECT_NEAR(img->Tint.a, 200 / 255.0f, 0.01f);
    EXPECT_EQ(img->Tint.r, 1) << "only the opacity moves";
}

TEST(LmAnimShakeRotation, AShakeThenARestThenAgain) {
    engine::Node* node = At({0, 0, 0});
    auto* shake = node->AddComponent<LmAnimShakeRotation>();
    // Half a second of shaking and half a second of rest make a one-second cycle, so the checks
    // fall in the middle of a shake, of the rest and of the next shake.
    shake->duration = 0.5f;
    shake->interval = 0.5f;
    Seconds(0.25f);
    EXPECT_GT(std::fabs(node->LocalEulerAngles().z), 0.5f) << "shaking";
    Seconds(0.5f);  // 0.75 s: resting, back at rest
    // The w of a unit quaternion is the cosine of half the angle, so 1 means unrotated.
    EXPECT_NEAR(node->LocalRotation().w, 1, 1e-4);
    Seconds(0.5f);  // 1.25 s: the next shake
    // A w below 1 - 1e-6 means a turn of more than about 0.16 degrees.
    EXPECT_LT(node->LocalRotation().w, 1 - 1e-6);
}

}  // namespace
