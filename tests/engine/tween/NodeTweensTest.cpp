// Node tweens, links to a node's lifetime, rotations and shakes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenTestSupport.h"

using namespace engine;
using namespace tween_test;

namespace {

// The tolerance applies to each axis separately, not to the distance between the points.
void ExpectVecNear(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// ---- node lifetime

TEST(TweenLink, LinkedTweenDiesWithItsNodeAndNeverWritesAfterwards) {
    Node* node = Node::Create("popup");
    int writesAfterDestroy = 0, kills = 0;
    bool destroyed = false;
    float alpha = 0;
    // The setter counts a write only after the flag is raised, which happens once Destroy has
    // returned. Ten frames into a one-second tween there is plenty left that could still write.
    Tween t = Tween::To([&] { return alpha; },
                        [&](float v) {
                            alpha = v;
                            if (destroyed) ++writesAfterDestroy;
                        },
                        1.0f, 1.0f)
                  .SetLink(node)
                  .OnKill([&] { ++kills; });
    Frames(10);
    node->Destroy();
    destroyed = true;
    Frames(1);
    EXPECT_FALSE(t.IsActive());
    // The kill callback must run exactly once, even though the tween ended through its node and
    // not through Kill.
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(writesAfterDestroy, 0);
}

// Destroys its node from Update in a given frame, before that frame's tween phase.
class SelfDestroy : public Component {
public:
    // Counts Update calls: after four it stands at 1, and the fifth brings it to 0 and destroys
    // the node.
    int Countdown = 5;
    bool* Destroyed = nullptr;
    void Update() override {
        if (--Countdown > 0) return;
        // The node is freed at the end of the frame, so this component is still alive for the
        // write to the flag that follows.
        GetNode()->Destroy();
        *Destroyed = true;
    }
};

TEST(TweenLink, TweensOfANodeDestroyedMidFrameStopBeforeTouchingIt) {
    Node* node = Node::Create("fly");
    bool destroyed = false;
    node->AddComponent<SelfDestroy>()->Destroyed = &destroyed;
    // Becomes false once the node is freed, which lets the test ask about the node without
    // touching the raw pointer.
    Ref<Node> ref(node);
    int writes = 0, writesAfterDestroy = 0;
    // This tween is tied to the node by SetTarget alone, and the next by being a node tween.
    // Neither calls SetLink, and both must still stop.
    Tween targeted = Tween::Float(0, 1, 1, [&](float) {
                         ++writes;
                         if (destroyed) ++writesAfterDestroy;
                     }).SetTarget(node);
    Tween moved = NodeTweens::LocalMoveY(node, 1, 1).SetEase(Ease::Linear);
    Frames(4);
    // One write per frame; the fifth frame destroys the node before its tween phase.
    EXPECT_EQ(writes, 4);
    EXPECT_GT(node->LocalPosition().y, 0.0f);
    Frames(1);  // destroyed in this frame's Update, freed at its end
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(ref);
    EXPECT_EQ(writesAfterDestroy, 0);
    EXPECT_FALSE(targeted.IsActive());
    EXPECT_FALSE(moved.IsActive());
    Frames(5);  // nothing left to reach the freed node (checked under the sanitizers)
}

TEST(TweenLink, InactiveNodeBehaviours) {
    struct Case {
        LinkBehaviour behaviour;
        bool aliveWhileInactive;
        // KillOnDestroy runs through all 75 frames, 1.25 s. PauseWhileInactive skips the middle
        // 30, leaving 45 frames or 0.75 s. A killed tween reads 0.
        float elapsedAfter;  // after 30 frames active, 30 inactive, 15 active again
    };
    const Case cases[] = {
        {LinkBehaviour::KillOnDestroy, true, 1.25f},
        {LinkBehaviour::PauseWhileInactive, true, 0.75f},
        {LinkBehaviour::KillWhenInactive, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.behaviour));
        // Each case starts from a fresh engine, so no node or tween of the case before is left
        // running.
        Engine::ResetForTests();
        Node* parent = Node::Create("parent");
        Node* node = Node::Create("child", parent);
        // Two seconds is longer than the 75 frames played, so a tween that is no longer active was
        // killed and did not simply finish.
        Tween t = Tween::Float(0, 1, 2, [](float) {}).SetLink(node, c.behaviour);
        Frames(30);
        parent->SetActive(false);  // inactive in the hierarchy, not by itself
        Frames(30);
        EXPECT_EQ(t.IsActive(), c.aliveWhileInactive);
        parent->SetActive(true);
        Frames(15);
        // Reactivating the parent resumes a paused tween but must not revive a killed one.
        EXPECT_NEAR(t.Elapsed(), c.elapsedAfter, 1e-4);
    }
}

TEST(TweenLink, SequenceGoesOnWhenANestedTweensTargetDies) {
    Node* marker = Node::Create("marker");
    Ref<Node> ref(marker);
    bool destroyed = false;
    int writesAfterDestroy = 0, done = 0;
    Sequence s = Sequence::Create();
    // Adding the bool counts 1 for each write made after the node was destroyed and 0 before.
    s.Append(Tween::Float(0, 1, 1, [&](float) { writesAfterDestroy += destroyed; }).SetTarget(marker))
        .Join(NodeTweens::Scale(marker, 0.0f, 1))
        .AppendCallback([&] { ++done; });
    Frames(20);
    marker->Destroy();
    destroyed = true;
    // Twenty frames plus these make 80, past the one-second mark where the callback sits. The dead
    // children must keep their time in the sequence for it to be reached.
    Frames(60);
    EXPECT_FALSE(ref);
    EXPECT_EQ(writesAfterDestroy, 0);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(s.IsActive());
}

// ---- transforms

TEST(NodeTweens, WorldMoveUnderAParentEndsAtTheWorldPoint) {
    Node* parent = Node::Create("parent");
    parent->SetLocalPosition({1, 0, 0});
    parent->SetLocalScale({2, 2, 2});
    Node* node = Node::Create("child", parent);
    NodeTweens::Move(node, {5, 1, -3}, 0.5f);
    Frames(30);
    ExpectVecNear(node->Position(), {5, 1, -3}, 1e-5f);
    // The parent sits at x = 1 with scale 2, so the local point is ((5 - 1) / 2, 1 / 2, -3 / 2).
    ExpectVecNear(node->LocalPosition(), {2, 0.5f, -1.5f}, 1e-5f);
}

TEST(NodeTweens, SingleAxisTweensOfOneNodeRunSideBySide) {
    Node* node = Node::Create("n");
    // Each tween must write its own axis and leave the others as they are; writing the whole
    // vector from its start value would undo the other tween's progress.
    NodeTweens::LocalMoveX(node, 3, 1);
    NodeTweens::LocalMoveZ(node, -2, 0.5f);
    NodeTweens::ScaleX(node, -1, 1).SetEase(Ease::InOutCubic).SetLoops(-1, LoopType::Yoyo);
    Frames(60);
    // The z tween ended on frame 30 and must hold its value while x goes on to frame 60.
    EXPECT_EQ(node->LocalPosition(), (Vec3{3, 0, -2}));
    EXPECT_EQ(node->LocalScale(), (Vec3{-1, 1, 1}));
    Frames(60);
    // The second yoyo loop runs backwards, so after two seconds the x scale is back at its start,
    // 1.
    EXPECT_EQ(node->LocalScale(), (Vec3{1, 1, 1}));
}

TEST(NodeTweens, DamageNumberRisesAndShrinksAndFreezesWhilePaused) {
    Node* fly = Node::Create("TextFly(Clone)");
    fly->SetLocalPosition({0, 0.5f, 0});
    bool returned = false;
    Sequence s = Sequence::Create();
    // Relative makes 0.16 an offset from the height at the start, 0.5, and not a target height.
    s.Append(NodeTweens::LocalMoveY(fly, 0.16f, 1).SetRelative().SetEase(Ease::InQuad))
        .Join(NodeTweens::Scale(fly, 0.0f, 1).SetEase(Ease::InBack));
    s.SetLink(fly).OnComplete([&] { returned = true; });
    // Stopped before the first frame, so 30 frames pass without moving either tween; a later
    // change of time scale lets them begin.
    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_EQ(fly->LocalPosition().y, 0.5f);
    EXPECT_EQ(fly->LocalScale(), Vec3::One());
    Time::SetTimeScale(1);
    Frames(10);
    // At 10 of 60 frames the in-back curve is at about -0.035. Scaling from 1 to 0 by that
    // fraction gives about 1.035.
    EXPECT_GT(fly->LocalScale().x, 1.0f);  // the in-back swing grows it first
    Frames(50);
    EXPECT_TRUE(returned);
    // Exact on purpose: the last frame must land on start plus offset, with no rounding left over
    // from the steps.
    EXPECT_EQ(fly->LocalPosition().y, 0.5f + 0.16f);
    EXPECT_EQ(fly->LocalScale(), (Vec3{0, 0, 0}));
}

TEST(NodeTweens, FastRotationTakesTheShortWay) {
    Node* node = Node::Create("n");
    node->SetLocalEulerAngles({0, 350, 0});
    // From 350 to 10 is 20 degrees forwards or 340 back. Halfway along the short way is 360, which
    // faces +Z again.
    NodeTweens::LocalRotate(node, {0, 10, 0}, 1).SetEase(Ease::Linear);
    Frames(30);
    Vec3 forward = node->LocalRotation() * Vec3{0, 0, 1};
    ExpectVecNear(forward, {0, 0, 1});  // through 0, not through 180
    Frames(30);
    EXPECT_NEAR(node->LocalEulerAngles().y, 10.0f, 1e-3f);
}

TEST(NodeTweens, RelativeRotationGoesBeyondAFullTurn) {
    Node* node = Node::Create("doll");
    // The turn has to be relative: taken as an absolute target, 360 degrees is the start rotation
    // and the short way there is no turn.
    Tween t = NodeTweens::LocalRotate(node, {0, 360, 0}, 1).SetRelative().SetEase(Ease::Linear).SetLoops(-1);
    Frames(30);
    // Half of the one-second loop is 180 degrees, which turns +X to -X.
    ExpectVecNear(node->LocalRotation() * Vec3{1, 0, 0}, {-1, 0, 0});
    Frames(15);
    // Frame 45 is 270 degrees, three quarter turns.
    ExpectVecNear(node->LocalRotation() * Vec3{1, 0, 0}, {0, 0, 1});  // +Y turns +X toward -Z
    Frames(75);
    // Frame 120 is the end of the second loop, a whole number of turns, and the endless tween must
    // still be active.
    ExpectVecNear(node->LocalRotation() * Vec3{1, 0, 0}, {1, 0, 0});
    EXPECT_TRUE(t.IsActive());
}

TEST(NodeTweens, BeyondFullTurnModeTurnsByTheRawDifference) {
    Node* node = Node::Create("n");
    NodeTweens::LocalRotate(node, {0, 720, 0}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Frames(15);  // a quarter of two turns
    // A quarter of 720 degrees is 180. A single turn would stand at 90 here, so this tells the two
    // apart.
    ExpectVecNear(node->LocalRotation() * Vec3{1, 0, 0}, {-1, 0, 0});
    Frames(45);
    ExpectVecNear(node->LocalRotation() * Vec3{1, 0, 0}, {1, 0, 0});
}

TEST(NodeTweens, AlphaTweenKeepsWhateverElseSetsTheColour) {
    Color tint = Color::White();
    // The alpha tween has to read the current colour at every step and replace its alpha alone. A
    // colour remembered from the start would overwrite the red set halfway.
    Tween::ToAlpha([&] { return tint; }, [&](Color c) { tint = c; }, 0.0f, 1).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(tint.a, 0.5f, 1e-4);
    tint.r = 0.25f;  // a flash recolours the sprite mid-fade
    Frames(30);
    EXPECT_EQ(tint, (Color{0.25f, 1, 1, 0}));
}

// ---- shakes

struct ShakeRun {
    // Offsets from the starting position, one per frame, whereas End is an absolute position.
    std::vector<Vec3> Samples;
    Vec3 End;
};

ShakeRun RunPositionShake(const ShakeSettings& settings, uint64_t seed) {
    Engine::ResetForTests();
    // Seeded after the reset and before the shake is created, so that equal seeds give the shake
    // the same random numbers.
    Random::Seed(seed);
    Node* node = Node::Create("camera");
    node->SetLocalPosition({1, 2, 3});
    NodeTweens::ShakePosition(node, settings);
    ShakeRun run;
    // Covers the whole shake, for example 0.5 s as 30 frames. Rounding keeps a float product just
    // under a whole number from losing the last frame.
    const int frames = static_cast<int>(std::lround(settings.Duration * 60));
    for (int i = 0; i < frames; ++i) {
        Frames(1);
        run.Samples.push_back(node->LocalPosition() - Vec3{1, 2, 3});
    }
    run.End = node->LocalPosition();
    return run;
}

TEST(TweenShake, PositionShakeStaysInItsStrengthAndReturnsToTheOrigin) {
    for (bool fadeOut : {true, false}) {
        SCOPED_TRACE(fadeOut);
        ShakeSettings s;
        s.Duration = 0.5f;
        s.Strength = {0.2f, 0, 0.1f};
        s.Vibrato = 30;
        s.FadeOut = fadeOut;
        ShakeRun run = RunPositionShake(s, 7);
        float largest = 0, lateLargest = 0;
        for (size_t i = 0; i < run.Samples.size(); ++i) {
            const Vec3 o = run.Samples[i];
            EXPECT_LE(std::fabs(o.x), 0.2f + 1e-5f);
            // An axis with zero strength must not move at all, hence the exact comparison.
            EXPECT_EQ(o.y, 0.0f);
            EXPECT_LE(std::fabs(o.z), 0.1f + 1e-5f);
            largest = std::max(largest, std::fabs(o.x));
            // With 30 samples this takes indices 24 to 29, the last 0.1 s. Adding 6 to i avoids an
            // unsigned subtraction that would wrap for short runs.
            if (i + 6 >= run.Samples.size()) lateLargest = std::max(lateLargest, o.Magnitude());
        }
        // A shake that never moved would satisfy all the limits above, so some visible swing is
        // required.
        EXPECT_GT(largest, 0.05f);
        if (fadeOut) {
            EXPECT_LT(lateLargest, 0.05f);  // the last tenth is nearly still
        }
        // Required with and without fade-out: the end is exactly the origin, not merely close to
        // it.
        EXPECT_EQ(run.End, (Vec3{1, 2, 3}));
    }
}

TEST(TweenShake, SameSeedSameShakeOtherSeedAnother) {
    ShakeSettings s;
    s.Duration = 0.5f;
    s.Strength = {0.3f, 0.3f, 0.3f};
    s.Vibrato = 20;
    s.Mode = ShakeRandomness::Harmonic;
    ShakeRun a = RunPositionShake(s, 11), b = RunPositionShake(s, 11), c = RunPositionShake(s, 12);
    // Samples are compared bit by bit in effect, as equal seeds must repeat the whole path and not
    // just resemble it.
    EXPECT_EQ(a.Samples, b.Samples);
    EXPECT_NE(a.Samples, c.Samples);
}

TEST(TweenShake, OneAxisShakeSwingsToBothSides) {
    ShakeSettings s;
    s.Duration = 1;
    s.Strength = {0, 0, 30};
    s.Vibrato = 20;
    s.Mode = ShakeRandomness::Harmonic;
    // Builds the path directly, without a node or frames, so the swings can be read point by
    // point.
    const std::vector<Vec3> path = ShakeTrack::BuildPath(s);
    // One second at vibrato 20 gives 20 steps, and so 21 points counting the origin at the start.
    ASSERT_EQ(path.size(), 21u);
    EXPECT_EQ(path.front(), Vec3{});
    EXPECT_EQ(path.back(), Vec3{});
    // Compares points 1 to 19 with their neighbours. The first and last are zero, and a product
    // with them could not be below 0.
    for (size_t k = 2; k + 1 < path.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_LT(path[k].z * path[k - 1].z, 0.0f);  // harmonic: strictly alternating
    }
}

TEST(TweenShake, RotationShakeEndsOnTheStartRotation) {
    Node* node = Node::Create("poster");
    node->SetLocalEulerAngles({0, 30, 0});
    const Quat start = node->LocalRotation();
    ShakeSettings s;
    s.Duration = 1;
    s.Strength = {0, 0, 30};
    s.Vibrato = 20;
    // A cycle is one second of shaking and two of rest, repeated until the node goes.
    Sequence loop = Sequence::Create();
    loop.Append(NodeTweens::ShakeRotation(node, s)).AppendInterval(2);
    loop.SetLoops(-1).SetLink(node);
    Frames(30);
    EXPECT_FALSE(node->LocalRotation() == start);
    Frames(30);
    // The shake has just ended, and the rest must begin on exactly the stored rotation; a leftover
    // would add up over the loops.
    EXPECT_EQ(node->LocalRotation(), start);
    // Frame 210 is 3.5 s, half a second into the second three-second cycle.
    Frames(150);  // the second shake is under way
    EXPECT_FALSE(node->LocalRotation() == start);
}

}  // namespace
