#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// Counts the named end events it receives, like a monster's OnAnimDieEnd.
class DieListener : public Component {
public:
    int Ends = 0;
    static inline int AllEnds = 0;  // survives the listener (tests that destroy it)
    void OnAnimDieEnd() {
        ++Ends;
        ++AllEnds;
    }
};

SpritePtr FrameSprite(const std::string& name) { return Sprite::Create(TextureId{1}, Rect{0, 0, 1, 1}, name); }

AnimatorControllerPtr Controller() {
    nlohmann::json j = nlohmann::json::parse(R"({
        "default": "Run",
        "states": [
            {"name": "Idle", "frames": ["i0"], "fps": 1},
            {"name": "Run", "frames": ["r0", "r1", "r2"], "fps": 10, "loop": true},
            {"name": "Die", "frames": ["d0", "d1", "d2", "d3"], "fps": 4, "loop": false, "event": "OnAnimDieEnd"},
            {"name": "Show", "duration": 0.5, "loop": false}
        ]})");
    std::string error;
    auto c = AnimatorController::FromJson(j, [](const std::string& a) { return FrameSprite(a); }, &error);
    EXPECT_TRUE(c) << error;
    return std::make_shared<AnimatorController>(*c);
}

class AnimatorTest : public testing::Test {
protected:
    void SetUp() override {
        DieListener::AllEnds = 0;
        ComponentRegistry::Register<DieListener>("DieListener").Method("OnAnimDieEnd", &DieListener::OnAnimDieEnd);
        node = Node::Create("monster");
        sprite = node->AddComponent<SpriteRenderer>();
        listener = static_cast<DieListener*>(ComponentRegistry::AddComponent(*node, "DieListener"));
        anim = node->AddComponent<Animator>();
        anim->SetController(Controller());
    }
    std::string Shown() const { return sprite->GetSprite() ? sprite->GetSprite()->Name : ""; }
    Node* node = nullptr;
    SpriteRenderer* sprite = nullptr;
    DieListener* listener = nullptr;
    Animator* anim = nullptr;
};

}  // namespace

TEST_F(AnimatorTest, StartsInTheDefaultStateAndLoopsAtItsFrameRate) {
    EXPECT_EQ(anim->CurrentState(), "Run");
    EXPECT_EQ(Shown(), "r0");
    // Frame k is shown from k/10 s: 0.1 s after start is r1, 0.3 s wraps to r0.
    struct Case { int frames; const char* shown; };
    for (Case c : {Case{5, "r0"}, Case{6, "r1"}, Case{12, "r2"}, Case{18, "r0"}, Case{24, "r1"}}) {
        Engine::Run(c.frames - static_cast<int>(Time::FrameCount()));
        EXPECT_EQ(Shown(), c.shown) << "after frame " << c.frames;
    }
    EXPECT_NEAR(anim->NormalizedTime(), 24.0f / 60 / 0.3f, 1e-4);
}

TEST_F(AnimatorTest, FramesGoToTheNodesFirstLiveSpriteRendererAndMoveOnWhenItIsDestroyed) {
    SpriteRenderer* second = node->AddComponent<SpriteRenderer>();
    Engine::Run(6);  // r1
    EXPECT_EQ(Shown(), "r1");
    EXPECT_FALSE(second->GetSprite());  // a later renderer does not take the frames
    Engine::Run(5);
    sprite->Destroy();
    Engine::Run(1);  // r2, shown while the first is being destroyed but not yet freed
    ASSERT_TRUE(second->GetSprite());
    EXPECT_EQ(second->GetSprite()->Name, "r2");
    Engine::Run(6);
    EXPECT_EQ(second->GetSprite()->Name, "r0");
}

TEST_F(AnimatorTest, NonLoopingStateEndsOnceHoldsItsLastFrameAndCallsTheNamedMethod) {
    std::vector<std::string> ended;
    anim->OnStateEnd = [&](Animator&, const std::string& s) { ended.push_back(s); };
    anim->Play("Die");
    EXPECT_EQ(Shown(), "d0");
    Engine::Run(59);  // 4 frames at 4 fps last exactly 1 s
    EXPECT_EQ(Shown(), "d3");
    EXPECT_EQ(listener->Ends, 0);
    EXPECT_FALSE(anim->IsFinished());
    Engine::Run(1);
    EXPECT_EQ(listener->Ends, 1);
    EXPECT_EQ(ended, (std::vector<std::string>{"Die"}));
    Engine::Run(60);
    EXPECT_EQ(listener->Ends, 1);
    EXPECT_EQ(Shown(), "d3");
    EXPECT_FLOAT_EQ(anim->NormalizedTime(), 1.0f);
    // Playing it again restarts it and ends it again.
    anim->Play("Die", 0.5f);
    EXPECT_EQ(Shown(), "d2");
    Engine::Run(30);
    EXPECT_EQ(listener->Ends, 2);
}

TEST_F(AnimatorTest, ScaledTimeSpeedAndEnableGovernProgress) {
    anim->Play("Die");
    Time::SetTimeScale(0);
    Engine::Run(120);
    EXPECT_EQ(Shown(), "d0");  // frozen while the game is paused
    EXPECT_EQ(listener->Ends, 0);
    Time::SetTimeScale(1);
    anim->SetSpeed(2);
    Engine::Run(1);  // the frame after the change runs at scale 1
    Engine::Run(29);
    EXPECT_EQ(listener->Ends, 1);  // 30 frames at double speed: the 1 s state is over

    anim->Play("Die");
    anim->SetEnabled(false);
    Engine::Run(120);
    EXPECT_EQ(Shown(), "d0");
    anim->SetUseUnscaledTime(true);
    anim->SetEnabled(true);
    Time::SetTimeScale(0);
    Engine::Run(31);
    EXPECT_EQ(listener->Ends, 2);  // unscaled animators run through a pause
}

TEST_F(AnimatorTest, StateWithoutFramesTimesItsDurationAndUnknownStateWarns) {
    anim->Play("Show");
    EXPECT_EQ(Shown(), "r0");  // no frames: the sprite is left alone
    anim->Advance(0.49f);
    EXPECT_FALSE(anim->IsFinished());
    anim->Advance(0.02f);
    EXPECT_TRUE(anim->IsFinished());

    EXPECT_FALSE(anim->Play("Nope"));
    EXPECT_EQ(anim->CurrentState(), "Show");
    EXPECT_EQ(Log::CountContaining("no state 'Nope'"), 1);
}

TEST_F(AnimatorTest, EndHandlerMayDestroyTheNodeAndThenNoMethodIsCalled) {
    anim->OnStateEnd = [](Animator& a, const std::string&) { a.GetNode()->Destroy(); };
    anim->Play("Die");
    Engine::Run(60);
    // Components waiting for destruction are skipped, as every phase skips them.
    EXPECT_EQ(DieListener::AllEnds, 0);
    EXPECT_EQ(World::Instance().RootCount(), 0);
}

TEST(AnimatorController, RejectsBadAssets) {
    auto resolve = [](const std::string& a) { return a == "missing" ? nullptr : FrameSprite(a); };
    struct Case { const char* json; const char* reason; };
    for (Case c : {Case{R"({})", "states"}, Case{R"({"states":[{"fps":3}]})", "name"},
                   Case{R"({"states":[{"name":"A","fps":0}]})", "fps"},
                   // Above 0 as a double, but 0 as the float the animator divides by.
                   Case{R"({"states":[{"name":"A","frames":["a"],"fps":1e-300}]})", "fps"},
                   Case{R"({"states":[{"name":"A","frames":["missing"]}]})", "missing"},
                   Case{R"({"states":[{"name":"A"},{"name":"A"}]})", "twice"},
                   Case{R"({"states":[{"name":"A"}],"default":"B"})", "default"}}) {
        std::string error;
        EXPECT_FALSE(AnimatorController::FromJson(nlohmann::json::parse(c.json), resolve, &error)) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " -> " << error;
    }
}
