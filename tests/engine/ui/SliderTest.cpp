// The slider: pressing and dragging set the value from the pointer's place on the track,
// focused it keeps left and right for stepping, and its fill and handle show the value.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/render/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Slider.h"
#include "UiTestScene.h"

using namespace uitest;

namespace {

// Each test starts with a fresh slider over 0 to 100 in whole numbers. Heard collects the values
// its listener receives, so a test can check both what changed and how often listeners were told.
class SliderTest : public testing::Test {
protected:
    UiScene Scene{{1920, 1080}};
    Slider* Volume = nullptr;
    Image* Fill = nullptr;
    Node* Handle = nullptr;
    std::vector<float> Heard;

    void SetUp() override {
        // A 400-unit track centred on the screen: x 760..1160 in pixels.
        Node* track = UiScene::Panel(Scene.Root, "Volume", {0, 0}, {400, 40});
        // Anchored to all four sides with no size delta, the fill takes the track's whole
        // rectangle, so only its fill amount shows the value.
        Node* fill = UiScene::Box(track, "Fill", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        Fill = fill->AddComponent<Image>();
        Fill->Type = ImageType::Filled;
        // Both anchors share one x, so setting them to the value's share of the range moves the
        // handle along the track without resizing it.
        Handle = UiScene::Box(track, "Handle", {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40}});
        Volume = track->AddComponent<Slider>();
        Volume->MaxValue = 100;
        Volume->WholeNumbers = true;
        Volume->Fill = Fill;
        Volume->Handle = Handle;
        Volume->AddListener([this](float v) { Heard.push_back(v); });
    }
    // Share 0.25 gives x 760 + 100 = 860, which the slider reads as 25.
    static Vec2 Across(float share) { return {760 + 400 * share, 540}; }
    // Both key events are queued before the one frame runs, so the press and the release are taken
    // in together.
    static void Tap(Key key) {
        Input::QueueKey(key, true);
        Input::QueueKey(key, false);
        Frame();
    }
    static void Frame() {
        Input::BeginFrame();
        Engine::Step(1 / 60.0f);
    }
};

TEST_F(SliderTest, PressingSetsTheValueThereAndDraggingFollowsToTheEnds) {
    EventSystem& events = EventSystem::Instance();
    events.PointerDown(0, Across(0.25f));
    EXPECT_EQ(Volume->Value(), 25);
    EXPECT_TRUE(Volume->IsHeld());
    // This is x 1081.6, or 321.6 of the 400 units: 80.4, rounded to 80.
    events.PointerMove(0, Across(0.804f));
    EXPECT_EQ(Volume->Value(), 80);  // whole numbers
    events.PointerMove(0, {1500, 900});  // off the track and beyond its end
    EXPECT_EQ(Volume->Value(), 100);
    events.PointerMove(0, {100, 540});
    EXPECT_EQ(Volume->Value(), 0);
    events.PointerUp(0, {100, 540});
    EXPECT_FALSE(Volume->IsHeld());
    // One call per change: the release at the point of the last move leaves the value at 0 and
    // adds no entry.
    EXPECT_EQ(Heard, (std::vector<float>{25, 80, 100, 0}));
}

TEST_F(SliderTest, FillAndHandleShowTheValueAndSilentChangesTellNobody) {
    Volume->SetValue(40, false);
    EXPECT_TRUE(Heard.empty());
    EXPECT_FLOAT_EQ(Fill->FillAmount(), 0.4f);
    EXPECT_FLOAT_EQ(RectTransform::Of(*Handle).AnchorMin().x, 0.4f);
    EXPECT_FLOAT_EQ(RectTransform::Of(*Handle).AnchorMax().x, 0.4f);
    // Neither NaN nor the unchanged 40 may reach the listener. 250 is clamped to 100 before
    // listeners are told, so 100 is the one value heard.
    Volume->SetValue(std::nanf(""));
    Volume->SetValue(40);  // the same value
    Volume->SetValue(250);
    EXPECT_EQ(Volume->Value(), 100);
    EXPECT_EQ(Heard, (std::vector<float>{100}));
}

TEST_F(SliderTest, AnInactiveSliderIgnoresThePointer) {
    Volume->SetInteractable(false);
    EventSystem::Instance().PointerDown(0, Across(0.5f));
    EventSystem::Instance().PointerUp(0, Across(0.5f));
    EXPECT_EQ(Volume->Value(), 0);
    EXPECT_TRUE(Heard.empty());
}

TEST_F(SliderTest, FocusedItStepsWithLeftAndRightAndLetsUpAndDownMoveFocus) {
    Node* screen = UiScene::Box(Scene.Root, "Screen", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    screen->AddComponent<FocusScope>();
    Volume->GetNode()->SetParent(screen);
    Node* below = UiScene::Panel(screen, "Below", {0, -200});
    int pressed = 0;
    below->AddComponent<Button>()->AddListener([&pressed] { ++pressed; });
    Volume->Step = 10;
    FocusNavigator& nav = FocusNavigator::Instance();
    Frame();
    ASSERT_TRUE(nav.SetFocus(Volume->GetNode()));
    // Right and D are the same step up: 0 to 10, then 20.
    Tap(Key::Right);
    Tap(Key::D);
    EXPECT_EQ(Volume->Value(), 20);
    Tap(Key::Left);
    Tap(Key::Left);
    Tap(Key::Left);  // at the end: the value stays and so does focus
    EXPECT_EQ(Volume->Value(), 0);
    EXPECT_EQ(nav.Focused(), Volume->GetNode());
    Tap(Key::Down);
    EXPECT_EQ(nav.Focused(), below);
    Tap(Key::Right);  // a button lets the move go by
    EXPECT_EQ(nav.Focused(), below);
    EXPECT_EQ(pressed, 0);
    // Five steps were asked for but four are heard, since the third Left found the value already
    // at 0.
    EXPECT_EQ(Heard, (std::vector<float>{10, 20, 10, 0}));
}

TEST_F(SliderTest, DefaultStepIsATenthOfTheRange) {
    Slider& s = *Volume;
    s.MinValue = 75;
    s.MaxValue = 150;
    s.WholeNumbers = false;
    EXPECT_FLOAT_EQ(s.StepSize(), 7.5f);
    s.WholeNumbers = true;
    // A tenth of 75 is 7.5, which whole numbers round to 8; a Step set by hand, as below, replaces
    // the tenth.
    EXPECT_FLOAT_EQ(s.StepSize(), 8);
    s.Step = 5;
    EXPECT_FLOAT_EQ(s.StepSize(), 5);
}

}  // namespace
