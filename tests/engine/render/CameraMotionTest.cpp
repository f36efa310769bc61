// The camera over frames: following a node and settling after a shake.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

using engine::Camera;
using engine::Engine;
using engine::Node;
using engine::Vec3;

namespace {

constexpr float Frame = 1.0f / 60;

// Moves its node in Update, as the tank does, so the camera must see the frame's move.
class Drive : public engine::Component {
public:
    Vec3 Step{0.1f, 0, 0.05f};
    void Update() override { GetNode()->SetLocalPosition(GetNode()->LocalPosition() + Step); }
};

// Moves its node in LateUpdate: the camera runs after every LateUpdate, so it sees this too.
class LateDrive : public engine::Component {
public:
    void LateUpdate() override { GetNode()->SetLocalPosition(GetNode()->LocalPosition() + Vec3{0, 0, 1}); }
};

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

Vec3 Above(Vec3 p) { return p + Vec3{0, Camera::NormalViewHeight, 0}; }

TEST(CameraFollow, KeepsTheTargetAtTheCentreAfterItMoves) {
    Node* tank = Node::Create("Tank");
    tank->SetPosition({2, 0, -1});
    tank->AddComponent<Drive>();
    Camera& cam = Camera::Main();
    cam.Follow(tank);
    ExpectNear(cam.Position(), Above({2, 0, -1}));  // placed at once, before any frame
    Engine::Run(3, Frame);
    ExpectNear(cam.Position(), Above({2.3f, 0, -0.85f}));
    Vec3 vp = cam.WorldToViewport(tank->Position());
    EXPECT_NEAR(vp.x, 0.5f, 1e-6f);
    EXPECT_NEAR(vp.y, 0.5f, 1e-6f);
}

TEST(CameraFollow, SeesMovesMadeInLateUpdateAndThroughParents) {
    Node* root = Node::Create("Root");
    root->AddComponent<Drive>()->Step = {1, 0, 0};
    Node* tank = Node::Create("Tank", root);
    tank->AddComponent<LateDrive>();
    Camera::Main().Follow(tank);
    Engine::Run(2, Frame);
    ExpectNear(Camera::Main().Position(), Above({2, 0, 2}));
}

TEST(CameraFollow, OffsetAndDistanceShapeTheTrackedPoint) {
    Node* tank = Node::Create("Tank");
    tank->SetPosition({1, 0, 1});
    Camera& cam = Camera::Main();
    cam.Follow(tank);
    cam.SetFollowOffset({0.5f, 3.2f, -0.25f});  // the close-up height, a planar nudge
    Engine::Step(Frame);
    ExpectNear(cam.Position(), {1.5f, 3.2f + Camera::DefaultFollowDistance, 0.75f});
    cam.SetFollowHeight(Camera::DefaultFollowHeight);
    cam.SetFollowDistance(1);
    Engine::Step(Frame);
    ExpectNear(cam.Position(), {1.5f, Camera::DefaultFollowHeight + 1, 0.75f});
}

TEST(CameraFollow, DirectPositionIsKeptOnlyWithoutATarget) {
    Camera& cam = Camera::Main();
    cam.SetPosition({4, 9, 4});
    Engine::Run(2, Frame);
    ExpectNear(cam.Position(), {4, 9, 4});

    Node* tank = Node::Create("Tank");
    cam.Follow(tank);
    cam.SetPosition({4, 9, 4});  // a tween fighting the follow loses at LateUpdate
    Engine::Step(Frame);
    ExpectNear(cam.Position(), Above({0, 0, 0}));

    cam.Follow(nullptr);  // stop following: stay where the follow left it
    tank->SetPosition({10, 0, 10});
    Engine::Step(Frame);
    ExpectNear(cam.Position(), Above({0, 0, 0}));
    EXPECT_FALSE(cam.FollowTarget());
}

TEST(CameraFollow, ADestroyedTargetIsDroppedAndTheCameraStays) {
    Node* tank = Node::Create("Tank");
    tank->SetPosition({3, 0, 3});
    Camera& cam = Camera::Main();
    cam.Follow(tank);
    tank->Destroy();
    Engine::Step(Frame);
    Engine::Step(Frame);
    EXPECT_FALSE(cam.FollowTarget());
    ExpectNear(cam.Position(), Above({3, 0, 3}));
    // A new node may take the freed slot; the camera must not follow it.
    Node* other = Node::Create("Other");
    other->SetPosition({-8, 0, -8});
    Engine::Step(Frame);
    ExpectNear(cam.Position(), Above({3, 0, 3}));
}

// Lengths of the shake offset over `frames` frames after one impulse.
std::vector<float> ShakeLengths(float strength, int frames) {
    Camera& cam = Camera::Main();
    cam.Shake(strength);
    std::vector<float> lengths;
    for (int i = 0; i < frames; ++i) {
        Engine::Step(Frame);
        lengths.push_back(cam.ShakeOffset().Magnitude());
    }
    return lengths;
}

TEST(CameraShake, DecaysToExactlyZeroWithinItsDuration) {
    Camera& cam = Camera::Main();
    Vec3 base = cam.Position();
    std::vector<float> lengths = ShakeLengths(0.2f, 30);
    EXPECT_NEAR(lengths[0], 0.2f, 1e-6f);  // full strength on the impulse's frame
    int shown = 0;
    for (size_t i = 1; i < lengths.size(); ++i) {
        if (lengths[i] > 0) ++shown;
        EXPECT_LE(lengths[i], lengths[i - 1]) << "frame " << i;
    }
    EXPECT_GE(shown, 10);  // it lasts a visible while ...
    // ... and is gone one frame after its duration at the latest (float time may land
    // either side of the exact end).
    int endFrame = static_cast<int>(std::ceil(Camera::DefaultShakeDuration / Frame));
    EXPECT_GT(lengths[endFrame - 2], 0);
    EXPECT_EQ(lengths[endFrame + 1], 0);
    EXPECT_FALSE(cam.IsShaking());
    ExpectNear(cam.Position(), base);
    ExpectNear(cam.ViewPosition(), base);
}

TEST(CameraShake, MovesTheViewButNotTheBasePosition) {
    Camera& cam = Camera::Main();
    Vec3 base = cam.Position();
    cam.Shake(0.1f);
    Engine::Step(Frame);
    Vec3 offset = cam.ShakeOffset();
    EXPECT_EQ(offset.y, 0) << "a shake never zooms";
    ExpectNear(cam.Position(), base);
    ExpectNear(cam.ViewPosition(), base + offset);
    // What is on screen shifts with the view.
    Vec3 vp = cam.WorldToViewport(base - Vec3{0, base.y, 0} + offset);
    EXPECT_NEAR(vp.x, 0.5f, 1e-6f);
    EXPECT_NEAR(vp.y, 0.5f, 1e-6f);
}

TEST(CameraShake, SettlesWhileTheGameIsPaused) {
    engine::Time::SetTimeScale(0);
    std::vector<float> lengths = ShakeLengths(0.2f, 20);
    EXPECT_GT(lengths[1], 0);
    EXPECT_EQ(lengths.back(), 0);
}

TEST(CameraShake, IsReplayedExactlyFromTheSeed) {
    std::vector<Vec3> first, second;
    for (auto* run : {&first, &second}) {
        engine::Engine::ResetForTests();
        engine::Random::Seed(77);
        Camera::Main().Shake(0.3f);
        for (int i = 0; i < 8; ++i) {
            Engine::Step(Frame);
            run->push_back(Camera::Main().ShakeOffset());
        }
    }
    EXPECT_EQ(first, second);
    EXPECT_NE(first[0], first[1]) << "the direction changes from frame to frame";

    engine::Engine::ResetForTests();
    engine::Random::Seed(78);
    Camera::Main().Shake(0.3f);
    Engine::Step(Frame);
    EXPECT_NE(Camera::Main().ShakeOffset(), first[0]);
}

TEST(CameraShake, CostsTheRandomStreamOneDrawPerImpulse) {
    engine::Random::Seed(5);
    engine::Random::NextUInt();
    uint32_t expected = engine::Random::NextUInt();
    engine::Random::Seed(5);
    Camera::Main().Shake(0.1f);
    Engine::Run(20, Frame);
    EXPECT_EQ(engine::Random::NextUInt(), expected);
}

TEST(CameraShake, SwitchedOffTheViewStaysStillAndTheRandomStreamIsTheSame) {
    engine::Random::Seed(5);
    engine::Random::NextUInt();
    uint32_t expected = engine::Random::NextUInt();
    engine::Random::Seed(5);
    Camera::SetShakeEnabled(false);
    Camera& cam = Camera::Main();
    cam.Reset();  // a reset camera keeps the player's switch
    EXPECT_FALSE(Camera::ShakeEnabled());
    std::vector<float> lengths = ShakeLengths(0.2f, 20);
    for (float length : lengths) EXPECT_EQ(length, 0);
    ExpectNear(cam.ViewPosition(), cam.Position());
    EXPECT_EQ(engine::Random::NextUInt(), expected);  // a seeded fight plays the same either way
    Camera::SetShakeEnabled(true);
    EXPECT_GT(ShakeLengths(0.2f, 1)[0], 0);
}

TEST(CameraShake, HitsTogetherDoNotAddUp) {
    Camera& cam = Camera::Main();
    for (int i = 0; i < 10; ++i) cam.Shake(0.1f);
    Engine::Step(Frame);
    EXPECT_NEAR(cam.ShakeOffset().Magnitude(), 0.1f, 1e-6f);
    // A weaker hit mid-shake restarts the decay from what was left, not from its own strength.
    Engine::Run(6, Frame);
    float left = cam.ShakeOffset().Magnitude();
    cam.Shake(0.01f);
    Engine::Step(Frame);
    EXPECT_GT(cam.ShakeOffset().Magnitude(), 0.01f);
    EXPECT_LE(cam.ShakeOffset().Magnitude(), left + 1e-6f);
    // A stronger one takes over.
    cam.Shake(0.5f);
    Engine::Step(Frame);
    EXPECT_NEAR(cam.ShakeOffset().Magnitude(), 0.5f, 1e-6f);
}

TEST(CameraShake, NonPositiveStrengthOrDurationDoesNothing) {
    Camera& cam = Camera::Main();
    cam.Shake(0);
    cam.Shake(-1);
    cam.Shake(std::nanf(""));
    Engine::Step(Frame);
    EXPECT_FALSE(cam.IsShaking());
    EXPECT_EQ(cam.ShakeOffset(), Vec3{});
    cam.SetShakeDuration(0);
    cam.Shake(1);
    Engine::Step(Frame);
    EXPECT_EQ(cam.ShakeOffset(), Vec3{});
}

TEST(CameraReset, BringsBackEveryDefault) {
    Camera& cam = Camera::Main();
    Node* tank = Node::Create("Tank");
    cam.Follow(tank);
    cam.SetFov(10);
    cam.SetFollowOffset({1, 3.2f, 1});
    cam.SetFollowDistance(2);
    cam.SetViewportSize({640, 480});
    cam.SetShakeDuration(2);
    cam.Shake(1);
    Engine::Step(Frame);
    Engine::ResetForTests();
    EXPECT_FALSE(cam.FollowTarget());
    EXPECT_EQ(cam.Fov(), Camera::DefaultFov);
    EXPECT_EQ(cam.FollowOffset(), (Vec3{0, Camera::DefaultFollowHeight, 0}));
    EXPECT_EQ(cam.FollowDistance(), Camera::DefaultFollowDistance);
    EXPECT_EQ(cam.ViewportSize(), Camera::DefaultViewportSize);
    EXPECT_EQ(cam.ShakeDuration(), Camera::DefaultShakeDuration);
    EXPECT_FALSE(cam.IsShaking());
    EXPECT_EQ(cam.ViewPosition(), (Vec3{0, Camera::NormalViewHeight, 0}));
}

}  // namespace
