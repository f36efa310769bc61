/*
 * Drives an on-screen joystick by finger, held keys and automation commands, and checks the events
 * it sends, its direction record and where its knob and base end up. Make builds the canvas, base
 * and knob in code and subscribes the fixture to the three joystick events; each event is then
 * copied into Seen, in order. Finger input goes straight to the event system and is answered at
 * once, while keys and scripted holds take effect only when the engine steps. Positions are
 * compared in screen pixels.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StickInput.h"
#include "engine/ui/UiAutomation.h"
#include "engine/ui/UiSetup.h"
#include "framework/events/LmEventMgr.h"
#include "framework/ui/LmJoystick.h"

using namespace engine;
using namespace engine::ui;

namespace {

constexpr int StickFinger = 1;

// A snapshot of one event. The values are copied because listeners receive a pointer to the
// joystick's own record, which later moves overwrite.
struct Heard {
    std::string Event;
    Vec2 Dir;
    float Angle;
    // True when the event carried the address of the joystick's own Data rather than that of a
    // copy.
    bool SameRecord;
};

class LmJoystickTest : public testing::Test {
protected:
    Node* Area = nullptr;
    Node* Base = nullptr;
    Node* Knob = nullptr;
    LmJoystick* Stick = nullptr;
    std::vector<Heard> Seen;

    void OnDown(LmEventArgs& a) { Put("Down", a); }
    void OnDrag(LmEventArgs& a) { Put("Drag", a); }
    void OnUp(LmEventArgs& a) { Put("Up", a); }
    // The first event argument must hold exactly an LmJoystickData pointer; any other type makes
    // any_cast throw and fails the test.
    void Put(const char* what, LmEventArgs& a) {
        auto* data = std::any_cast<LmJoystickData*>(a.at(0));
        Seen.push_back({what, data->Dir, data->Angle, data == &Stick->Data});
    }

    // A joystick on the left half of the screen with its base at (300, 300) pixels.
    void Make(bool fixed, float deadRadius = 0, Vec2 screen = {1920, 1080}) {
        UiSetup::RegisterAll();
        Canvas::SetScreenSize(screen);
        Node* root = Node::Create("Canvas");
        // Matching by height makes the canvas scale the screen height over 1080, which the radius
        // table below counts on.
        root->AddComponent<Canvas>()->MatchWidthOrHeight = 1;
        // The scale is read a few lines down to place the base, so it has to be computed now
        // instead of on a later frame.
        root->GetComponent<Canvas>()->Refresh();
        Area = Node::Create("Joystick", root);
        Area->SetActive(false);  // fields first, then wake, as a template copy does
        RectTransform& area = RectTransform::Of(*Area);
        area.SetAnchors({0, 0}, {0.5f, 1});
        area.SetSizeDelta({0, 0});
        Area->AddComponent<Image>();
        Base = Node::Create("JoyBase", Area);
        RectTransform& base = RectTransform::Of(*Base);
        base.SetAnchors({0, 0}, {0, 0});
        base.SetSizeDelta({200, 200});
        // Anchored positions are in canvas units, so the pixel position is divided by the canvas
        // scale. On a 1280 x 720 screen the scale is 2/3 and 300 pixels become 450 units.
        base.SetAnchoredPosition(Vec2{300, 300} / root->LocalScale().x);
        Knob = Node::Create("Joy", Base);
        RectTransform::Of(*Knob).SetSizeDelta({80, 80});
        Stick = Area->AddComponent<LmJoystick>();
        Stick->IsFixed = fixed;
        Stick->DeadRadius = deadRadius;
        Stick->JoyBase = Base;
        Stick->Joy = Knob;
        Area->SetActive(true);
        auto& bus = LmEventMgr::Instance();
        bus.On("JoystickDown", LmBind(this, &LmJoystickTest::OnDown), this);
        bus.On("JoystickDrag", LmBind(this, &LmJoystickTest::OnDrag), this);
        bus.On("JoystickUp", LmBind(this, &LmJoystickTest::OnUp), this);
    }
    void Down(Vec2 p) { EventSystem::Instance().PointerDown(StickFinger, p); }
    void Move(Vec2 p) { EventSystem::Instance().PointerMove(StickFinger, p); }
    void Up(Vec2 p) { EventSystem::Instance().PointerUp(StickFinger, p); }
    Vec2 KnobAt() const { return {Knob->Position().x, Knob->Position().y}; }
    Vec2 BaseAt() const { return {Base->Position().x, Base->Position().y}; }
};

void ExpectVec(Vec2 a, Vec2 b, const std::string& what = "") {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
}

TEST_F(LmJoystickTest, DirectionsAndAnglesFollowTheFingerWithUnitLength) {
    Make(true);
    struct Case {
        Vec2 Offset;
        Vec2 Dir;
        float Angle;
    } cases[] = {
        {{0, 30}, {0, 1}, 90}, {{-30, 0}, {-1, 0}, 180}, {{0, -10}, {0, -1}, -90},
        {{20, 20}, {std::sqrt(0.5f), std::sqrt(0.5f)}, 45}, {{3, 0}, {1, 0}, 0},
    };
    // The press itself sends a Down event, which the clear at the top of the loop discards,
    // leaving one Drag for each row.
    Down({300, 300});
    for (const Case& c : cases) {
        Seen.clear();
        // The offsets all stay within the 50 pixel radius, so the knob is not clamped. Their
        // lengths differ, from 3 to 30 pixels, yet the direction must come out with length one.
        Move(Vec2{300, 300} + c.Offset);
        ASSERT_EQ(Seen.size(), 1u);
        EXPECT_EQ(Seen[0].Event, "Drag");
        ExpectVec(Seen[0].Dir, c.Dir, std::to_string(c.Angle));
        EXPECT_NEAR(Seen[0].Angle, c.Angle, 1e-3f);
        EXPECT_TRUE(Seen[0].SameRecord);
        ExpectVec(KnobAt(), Vec2{300, 300} + c.Offset);  // inside the rim: the knob is at the finger
    }
}

TEST_F(LmJoystickTest, APressOnTheCentreGivesNoDirectionAndAngleZero) {
    Make(true);
    Down({300, 300});
    ASSERT_EQ(Seen.size(), 1u);
    EXPECT_EQ(Seen[0].Event, "Down");
    // Finger and centre coincide, so there is no vector to normalise; the record must hold zeros,
    // not the result of dividing by zero length.
    ExpectVec(Stick->Data.Dir, {0, 0});
    EXPECT_EQ(Stick->Data.Angle, 0);
}

TEST_F(LmJoystickTest, AFarDragKeepsTheKnobOnTheRimPointingAtTheFinger) {
    Make(true);
    Down({300, 300});
    Move({300 + 300, 300 + 400});  // 500 pixels away along (0.6, 0.8)
    // The knob stops at the radius of 50 along the finger's direction: 0.6 * 50 = 30 and 0.8 * 50
    // = 40.
    ExpectVec(KnobAt(), {300 + 30, 300 + 40});
    ExpectVec(Stick->Data.Dir, {0.6f, 0.8f});
    // The angle is in degrees, counted from the positive x axis; here it is about 53.13.
    EXPECT_NEAR(Stick->Data.Angle, std::atan2(0.8f, 0.6f) * 57.29578f, 1e-3f);
    Up({600, 700});
    ExpectVec(KnobAt(), {300, 300});  // back to the centre
    ExpectVec(Stick->Data.Dir, {0.6f, 0.8f});  // the record is not cleared
    EXPECT_EQ(Seen.back().Event, "Up");
}

TEST_F(LmJoystickTest, DragsInsideTheDeadRadiusEmitNothing) {
    Make(true, 20);
    Down({300, 300});
    Move({340, 300});
    Move({310, 300});  // back inside: a listener keeps the last direction it got
    Move({300, 319});
    // The Down and the drag to 40 pixels. The moves to 10 and 19 pixels stay inside the dead
    // radius of 20 and send nothing.
    ASSERT_EQ(Seen.size(), 2u);
    EXPECT_EQ(Seen[1].Event, "Drag");
    ExpectVec(Seen[1].Dir, {1, 0});
    ExpectVec(Stick->Data.Dir, {0, 1});  // the record itself follows the knob
}

TEST_F(LmJoystickTest, AFloatingJoystickShowsUnderTheFingerAndHidesOnRelease) {
    Make(false);
    EXPECT_FALSE(Base->ActiveSelf());
    Down({500, 600});
    EXPECT_TRUE(Base->ActiveInHierarchy());
    EXPECT_TRUE(Knob->ActiveInHierarchy());
    ExpectVec(BaseAt(), {500, 600});
    ExpectVec(KnobAt(), {500, 600});
    // The base has moved to the finger, so the press sits on its centre and gives no direction.
    // The record is still fresh here; the second press below finds an older direction in it.
    ExpectVec(Stick->Data.Dir, {0, 0});
    Move({500, 700});
    ExpectVec(Stick->Data.Dir, {0, 1});
    Up({500, 700});
    EXPECT_FALSE(Base->ActiveSelf());
    Down({400, 200});
    ExpectVec(Stick->Data.Dir, {0, 1});  // a new press keeps the previous record
    EXPECT_EQ(Seen.back().Event, "Down");
}

TEST_F(LmJoystickTest, AFixedJoystickIsNeverHidden) {
    Make(true);
    EXPECT_TRUE(Base->ActiveSelf());
    Down({320, 300});
    Up({320, 300});
    EXPECT_TRUE(Base->ActiveSelf());
    ExpectVec(BaseAt(), {300, 300});
}

TEST_F(LmJoystickTest, TheRadiusBecomesScreenPixelsWhenItWakes) {
    // The expected radius is 50 times the canvas scale, divided by the UI scale. For 1600 x 1200
    // that is 50 * 10/9 / (4/3), about 41.67 pixels.
    struct Case {
        Vec2 Screen;
        float Radius;
    } cases[] = {
        {{1920, 1080}, 50},
        {{1280, 720}, 50 * (2.0f / 3)},                                  // scale 2/3, ui scale 1
        {{1600, 1200}, 50 * (1200.0f / 1080) / (1920.0f / 1440)},         // narrower: ui scale 4/3
    };
    for (const Case& c : cases) {
        // The radius is worked out when the joystick wakes, so each screen size needs a fresh
        // engine and a newly built joystick.
        Engine::ResetForTests();
        Make(true, 0, c.Screen);
        EXPECT_NEAR(Stick->Radius, c.Radius, 1e-3f) << c.Screen.x;
    }
}

TEST_F(LmJoystickTest, HeldKeysPressDragOnChangeAndReleaseTheJoystick) {
    Make(false);
    Input::Reset();
    Input::QueueKey(Key::W, true);
    // Moves the queued key into the current frame's state; the joystick then sees it during the
    // step. Each key change below needs the same order of queue, begin frame and step.
    Input::BeginFrame();
    Engine::Step(1.0f / 60);
    ASSERT_EQ(Seen.size(), 2u);
    EXPECT_EQ(Seen[0].Event, "Down");
    EXPECT_EQ(Seen[1].Event, "Drag");
    ExpectVec(Seen[1].Dir, {0, 1});
    EXPECT_NEAR(Seen[1].Angle, 90, 1e-3f);
    EXPECT_TRUE(Base->ActiveSelf());
    // Keys have no distance, so the knob goes the full radius from the base.
    ExpectVec(KnobAt(), BaseAt() + Vec2{0, Stick->Radius});  // at the rim
    Input::BeginFrame();
    Engine::Step(1.0f / 60);  // same direction: nothing new
    EXPECT_EQ(Seen.size(), 2u);
    Input::QueueKey(Key::A, true);
    Input::BeginFrame();
    Engine::Step(1.0f / 60);
    ASSERT_EQ(Seen.size(), 3u);
    // W and A together point up and left, at 135 degrees. The joystick is already pressed, so only
    // a Drag is added.
    EXPECT_NEAR(Seen[2].Angle, 135, 1e-3f);
    Input::QueueKey(Key::W, false);
    Input::QueueKey(Key::A, false);
    Input::BeginFrame();
    Engine::Step(1.0f / 60);
    ASSERT_EQ(Seen.size(), 4u);
    EXPECT_EQ(Seen[3].Event, "Up");
    EXPECT_FALSE(Base->ActiveSelf());
    // Key state is global, so it is reset here as well as at the start to keep later tests from
    // inheriting it.
    Input::Reset();
}

TEST_F(LmJoystickTest, ATouchTakesOverFromHeldKeysAndKeysPressAgainAfterIt) {
    Make(true);
    StickInput::HoldScripted({1, 0});
    Engine::Step(1.0f / 60);
    // Drops the events caused by the scripted hold, so that the counts below start with the touch.
    Seen.clear();
    Down({300, 400});
    StickInput::HoldScripted({-1, 0});
    Engine::Step(1.0f / 60);  // ignored while the finger holds it
    // Only the touch's Down: taking over from the keys sends no Up, and the new scripted direction
    // adds nothing while the finger is down.
    ASSERT_EQ(Seen.size(), 1u);
    EXPECT_EQ(Seen[0].Event, "Down");
    ExpectVec(Stick->Data.Dir, {0, 1});
    Up({300, 400});
    Engine::Step(1.0f / 60);
    // The finger's Up, followed by a fresh Down and Drag from the scripted direction, which was
    // still held and is picked up on the next step.
    ASSERT_EQ(Seen.size(), 4u);
    EXPECT_EQ(Seen[1].Event, "Up");
    EXPECT_EQ(Seen[2].Event, "Down");
    EXPECT_EQ(Seen[3].Event, "Drag");
    ExpectVec(Seen[3].Dir, {-1, 0});
}

TEST_F(LmJoystickTest, AutomationHoldsAndReleasesTheJoystick) {
    Make(true);
    // Finds a command by name and runs it. An empty optional means success; otherwise the string
    // is the error text.
    auto run = [](const nlohmann::json& line) -> std::optional<std::string> {
        for (const UiCommand& c : UiAutomation::Commands())
            if (c.Name == line["cmd"]) return c.Run(line);
        return "unknown";
    };
    EXPECT_EQ(run({{"cmd", "joystick"}, {"dir", {0, -2}}}), std::nullopt);
    Engine::Step(1.0f / 60);
    ASSERT_EQ(Seen.size(), 2u);
    // The command gave (0, -2), and listeners still receive a direction of length one.
    ExpectVec(Seen[1].Dir, {0, -1});
    EXPECT_EQ(run({{"cmd", "joystick_release"}}), std::nullopt);
    Engine::Step(1.0f / 60);
    EXPECT_EQ(Seen.back().Event, "Up");
    EXPECT_EQ(run({{"cmd", "joystick"}, {"dir", "up"}}), "needs \"dir\": [X, Y] (numbers)");
    EXPECT_EQ(run({{"cmd", "joystick"}, {"dir", {1}}}), "needs \"dir\": [X, Y] (numbers)");
}

TEST_F(LmJoystickTest, DisablingMidGestureLetsGo) {
    Make(true);
    Down({300, 300});
    Move({300, 350});
    Area->SetActive(false);
    // The Up arrives during SetActive itself, with no frame in between, so listeners are not left
    // believing that the stick is held.
    EXPECT_EQ(Seen.back().Event, "Up");
    EXPECT_FALSE(Stick->IsDragging());
}

}  // namespace
