// The hold button: one action on a tap's release, repeats while held, nothing when the
// finger slides off, and repeats only while interactable.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTestScene.h"
#include "framework/ui/LmButtonHold.h"
#include "framework/ui/LmUiSetup.h"

namespace {

using namespace uitest;

constexpr float Dt = 1 / 60.0f;
constexpr int Finger = 1;

class LmButtonHoldTest : public testing::Test {
protected:
    UiScene Scene;
    LmButtonHold* Hold = nullptr;
    // Read from the engine clock inside the listener, so a test can check when an action came as
    // well as how many there were.
    std::vector<double> Fired;  // scaled time of each action

    void SetUp() override {
        LmUiSetup::Register();
        Node* button = UiScene::Panel(Scene.Root, "Plus", {0, 0});
        Hold = button->AddComponent<LmButtonHold>();
        Hold->AddListener([this] { Fired.push_back(engine::Time::TimeSinceStart()); });
    }
    void Down() { EventSystem::Instance().PointerDown(Finger, Scene.At({0, 0})); }
    void Up() { EventSystem::Instance().PointerUp(Finger, Scene.At({0, 0})); }
    // Rounds to the nearest whole frame, since a plain cast could drop one when the division lands
    // just below an integer. Wait(0.3f) is 18 frames and Wait(1.5f) is 90.
    static void Wait(float seconds) { Engine::Run(static_cast<int>(seconds / Dt + 0.5f), Dt); }
};

TEST_F(LmButtonHoldTest, ATapActsOnceOnRelease) {
    Down();
    Wait(0.3f);
    EXPECT_TRUE(Fired.empty());
    Up();
    EXPECT_EQ(Fired.size(), 1u);
    Wait(1);
    EXPECT_EQ(Fired.size(), 1u);
}

TEST_F(LmButtonHoldTest, HoldingActsAtTheThresholdThenEveryIntervalAndNotOnRelease) {
    Down();
    Wait(1.5f);
    Up();
    ASSERT_EQ(Fired.size(), 6u);  // 0.5, 0.7, 0.9, 1.1, 1.3, 1.5 (within a frame each)
    // Compares an absolute time with the hold threshold, which works because the press comes
    // before any frame has been waited. The tolerance is one frame, as an action can only fire on
    // a frame boundary.
    EXPECT_NEAR(Fired[0], 0.5, Dt + 1e-4);
    for (size_t i = 1; i < Fired.size(); ++i) EXPECT_NEAR(Fired[i] - Fired[i - 1], 0.2, Dt + 1e-4);
    Wait(0.5f);
    EXPECT_EQ(Fired.size(), 6u);
}

TEST_F(LmButtonHoldTest, SlidingOffCancelsThePressWithoutActing) {
    Down();
    Wait(0.2f);
    EventSystem::Instance().PointerMove(Finger, Scene.At({400, 0}));  // off the button
    Wait(1);
    EventSystem::Instance().PointerUp(Finger, Scene.At({400, 0}));
    EXPECT_TRUE(Fired.empty());
    // Mid-hold too: the repeats stop.
    Down();
    // 0.6 s lies past the threshold at 0.5 and before the first repeat at 0.7, so exactly one
    // action has fired when the finger slides off.
    Wait(0.6f);
    size_t held = Fired.size();
    EXPECT_EQ(held, 1u);
    EventSystem::Instance().PointerMove(Finger, Scene.At({400, 0}));
    Wait(1);
    EXPECT_EQ(Fired.size(), held);
}

TEST_F(LmButtonHoldTest, WithoutInteractableALongPressIsStillOneTap) {
    // Turning this off stops the hold actions but not the tap: two seconds pass in silence, and
    // the release still acts once.
    Hold->interactable = false;
    Down();
    Wait(2);
    EXPECT_TRUE(Fired.empty());
    Up();
    EXPECT_EQ(Fired.size(), 1u);
}

TEST_F(LmButtonHoldTest, TheHoldCountsScaledTime) {
    engine::Time::SetTimeScale(0);
    Down();
    Wait(2);
    EXPECT_TRUE(Fired.empty());
    engine::Time::SetTimeScale(1);
    // The finger has been down for two frozen seconds that count for nothing. These 33 frames are
    // 0.55 s of scaled time, enough for the threshold at 0.5 but not for the repeat at 0.7.
    Wait(0.55f);
    EXPECT_EQ(Fired.size(), 1u);
}

}  // namespace
