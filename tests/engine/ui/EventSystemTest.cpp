#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiWalker.h"
#include "UiTestScene.h"

using namespace uitest;

namespace {

using EventLog = std::vector<std::string>;
constexpr unsigned All = PointerHandler::Down | PointerHandler::Up | PointerHandler::Click |
                         PointerHandler::BeginDrag | PointerHandler::Drag | PointerHandler::EndDrag |
                         PointerHandler::Enter | PointerHandler::Exit;
constexpr unsigned Presses = PointerHandler::Down | PointerHandler::Up | PointerHandler::Click;
constexpr int Finger = 1;

class EventSystemTest : public testing::Test {
protected:
    UiScene Scene{{1920, 1080}};
    EventSystem& Events = EventSystem::Instance();
    EventLog Seen;

    std::string HitName(Vec2 canvasPoint) {
        Graphic* g = Events.Raycast(Scene.At(canvasPoint));
        return g ? g->GetNode()->Name() : "";
    }
    void Tap(Vec2 canvasPoint) {
        Events.PointerDown(Finger, Scene.At(canvasPoint));
        Events.PointerUp(Finger, Scene.At(canvasPoint));
    }
};

TEST_F(EventSystemTest, RaycastHitsTheTopmostDrawnTargetAndSkipsWhatCannotBeHit) {
    Node* back = UiScene::Panel(Scene.Root, "Back", {0, 0}, {400, 400});
    Node* front = UiScene::Panel(Scene.Root, "Front", {50, 0}, {100, 100});
    Node* child = UiScene::Panel(back, "BackChild", {-50, 0}, {100, 100});  // drawn before Front
    EXPECT_EQ(HitName({50, 0}), "Front");
    EXPECT_EQ(HitName({-50, 0}), "BackChild");
    EXPECT_EQ(HitName({0, 150}), "Back");
    EXPECT_EQ(HitName({300, 0}), "");

    front->GetComponent<Image>()->RaycastTarget = false;
    EXPECT_EQ(HitName({50, 0}), "Back");
    child->SetActive(false);
    EXPECT_EQ(HitName({-50, 0}), "Back");
    back->GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(HitName({0, 150}), "");

    // A later sibling draws over an earlier one, and moving it first puts it below.
    back->GetComponent<Image>()->SetEnabled(true);
    front->GetComponent<Image>()->RaycastTarget = true;
    front->SetAsFirstSibling();
    EXPECT_EQ(HitName({50, 0}), "Back");
}

TEST_F(EventSystemTest, TransparentTargetsStillCatchAndGroupsThatDoNotBlockLetThrough) {
    Node* button = UiScene::Panel(Scene.Root, "Button", {0, 0});
    Node* popup = UiScene::Box(Scene.Root, "Popup", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    Node* shade = UiScene::Panel(popup, "Shade", {0, 0}, {1920, 1080});
    shade->GetComponent<Image>()->Tint = Color::Clear();  // an invisible block layer still blocks
    EXPECT_EQ(HitName({0, 0}), "Shade");

    auto* group = popup->AddComponent<CanvasGroup>();
    group->Alpha = 0;
    EXPECT_EQ(HitName({0, 0}), "Shade");  // opacity alone does not stop raycasts
    group->BlocksRaycasts = false;
    EXPECT_EQ(HitName({0, 0}), "Button");
    // A group that ignores its parents blocks again below a non-blocking one.
    Node* inner = UiScene::Panel(popup, "Inner", {0, 0});
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    EXPECT_EQ(HitName({0, 0}), "Button");
    innerGroup->IgnoreParentGroups = true;
    EXPECT_EQ(HitName({0, 0}), "Inner");
    (void)button;
}

TEST_F(EventSystemTest, MasksHideWhatTheyClipFromRaycasts) {
    Node* view = UiScene::Box(Scene.Root, "View", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}});
    view->AddComponent<RectMask>();
    UiScene::Panel(view, "Item", {0, 150}, {100, 200});  // spans y 50..250, the view ends at 100
    EXPECT_EQ(HitName({0, 80}), "Item");
    EXPECT_EQ(HitName({0, 150}), "");
}

TEST_F(EventSystemTest, ATapOnALabelReachesTheButtonAboveIt) {
    Node* button = UiScene::Panel(Scene.Root, "Button", {0, 0}, {300, 100});
    UiScene::Panel(button, "Label", {0, 0}, {200, 50});
    Recorder::On(button, "button", Seen, Presses);
    Tap({0, 0});
    EXPECT_EQ(Seen, (EventLog{"button:down", "button:up", "button:click"}));
}

TEST_F(EventSystemTest, ClickOnlyWhenReleasedOverThePressedElement) {
    Node* a = UiScene::Panel(Scene.Root, "A", {-200, 0});
    Node* b = UiScene::Panel(Scene.Root, "B", {200, 0});
    Recorder::On(a, "a", Seen, All);
    Recorder::On(b, "b", Seen, All);
    Events.SetDragThreshold(1e9f);  // no drags here: only press, hover and release

    // Pressed on A, released over B: A gets up but no click, B gets nothing but hover.
    Events.PointerDown(Finger, Scene.At({-200, 0}));
    Events.PointerMove(Finger, Scene.At({200, 0}));
    Events.PointerUp(Finger, Scene.At({200, 0}));
    EXPECT_EQ(Seen, (EventLog{"a:enter", "a:down", "a:exit", "b:enter", "a:up", "b:exit"}));

    // Leaving and coming back before the release still clicks.
    Seen.clear();
    Events.PointerDown(Finger, Scene.At({-200, 0}));
    Events.PointerMove(Finger, Scene.At({0, 300}));
    Events.PointerMove(Finger, Scene.At({-190, 10}));
    Events.PointerUp(Finger, Scene.At({-190, 10}));
    EXPECT_EQ(Seen, (EventLog{"a:enter", "a:down", "a:exit", "a:enter", "a:up", "a:click", "a:exit"}));
}

TEST_F(EventSystemTest, ADragPastTheThresholdTakesOverFromTheButtonBelowIt) {
    Node* list = UiScene::Panel(Scene.Root, "List", {0, 0}, {600, 600});
    Node* item = UiScene::Panel(list, "Item", {0, 0}, {200, 100});
    Recorder::On(list, "list", Seen, PointerHandler::BeginDrag | PointerHandler::Drag | PointerHandler::EndDrag);
    Recorder::On(item, "item", Seen, Presses);

    Events.PointerDown(Finger, Scene.At({0, 0}));
    Events.PointerMove(Finger, Scene.At({0, 5}));  // under the 10-pixel threshold
    EXPECT_EQ(Seen, (EventLog{"item:down"}));
    Events.PointerMove(Finger, Scene.At({0, 40}));
    Events.PointerMove(Finger, Scene.At({0, 60}));
    Events.PointerUp(Finger, Scene.At({0, 0}));  // back over the item: still no click
    EXPECT_EQ(Seen, (EventLog{"item:down", "list:begin", "item:up", "list:drag", "list:drag", "list:end"}));

    // A press that never moves far enough stays a click.
    Seen.clear();
    Events.PointerDown(Finger, Scene.At({0, 0}));
    Events.PointerMove(Finger, Scene.At({3, 3}));
    Events.PointerUp(Finger, Scene.At({3, 3}));
    EXPECT_EQ(Seen, (EventLog{"item:down", "item:up", "item:click"}));
}

TEST_F(EventSystemTest, AnElementThatPressesAndDragsKeepsItsClickAndTheMouseKeepsHovering) {
    Node* knob = UiScene::Panel(Scene.Root, "Knob", {0, 0}, {400, 400});
    Recorder::On(knob, "knob", Seen, All);
    Events.PointerDown(0, Scene.At({0, 0}));
    Events.PointerMove(0, Scene.At({50, 0}));
    Events.PointerUp(0, Scene.At({50, 0}));
    EXPECT_EQ(Seen, (EventLog{"knob:enter", "knob:down", "knob:begin", "knob:drag", "knob:up", "knob:click", "knob:end"}));
    // The mouse still hovers after the release and exits when it moves away.
    Seen.clear();
    Events.PointerMove(0, Scene.At({900, 0}));
    EXPECT_EQ(Seen, (EventLog{"knob:exit"}));
}

TEST_F(EventSystemTest, ADestroyedPressTargetGetsNothingMore) {
    Node* a = UiScene::Panel(Scene.Root, "A", {0, 0});
    Recorder::On(a, "a", Seen, All);
    Events.PointerDown(Finger, Scene.At({0, 0}));
    a->Destroy();
    World::Instance().FlushDestroyed();
    Events.PointerUp(Finger, Scene.At({0, 0}));
    EXPECT_EQ(Seen, (EventLog{"a:enter", "a:down"}));
    EXPECT_EQ(Events.Pointer(Finger), nullptr);  // the touch is gone with its release
}

TEST_F(EventSystemTest, InputEventsInTargetPixelsArriveFlipped) {
    // The top strip of the screen: target y 0..100 from the top edge.
    Node* top = UiScene::Box(Scene.Root, "Top", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}});
    top->AddComponent<Image>();
    Recorder::On(top, "top", Seen, Presses);
    Input::Reset();
    Input::QueuePointer({Finger, PointerPhase::Down, {500, 50}});
    Input::QueuePointer({Finger, PointerPhase::Up, {500, 50}});
    Input::BeginFrame();
    Events.ProcessInput();
    EXPECT_EQ(Seen, (EventLog{"top:down", "top:up", "top:click"}));
    Seen.clear();
    Input::QueuePointer({Finger, PointerPhase::Down, {500, 1030}});  // near the bottom
    Input::QueuePointer({Finger, PointerPhase::Up, {500, 1030}});
    Input::BeginFrame();
    Events.ProcessInput();
    EXPECT_TRUE(Seen.empty());
    Input::Reset();
}

// On a click, hides its own node and puts a new target on top of the same spot.
class HideAndCover : public Component, public PointerHandler {
public:
    unsigned HandledPointerEvents() const override { return Click; }
    void OnPointerClick(const PointerEventData&) override {
        GetNode()->SetActive(false);
        UiScene::Panel(GetNode()->Parent(), "Cover", {0, 0});
    }
};

TEST_F(EventSystemTest, AFrameOfInputHitsWhatWasThereAtItsStartWithOneWalk) {
    UiScene::Panel(Scene.Root, "Below", {0, 0}, {300, 300});
    Node* top = UiScene::Panel(Scene.Root, "Top", {0, 0});
    top->AddComponent<HideAndCover>();
    Recorder::On(Scene.Root->Find("Below"), "below", Seen, Presses);
    Input::Reset();
    // Target pixels of the canvas centre; a tap, then a drag of many moves, then a tap.
    auto queue = [](PointerPhase phase, Vec2 at) { Input::QueuePointer({Finger, phase, at}); };
    queue(PointerPhase::Down, {960, 540});
    queue(PointerPhase::Up, {960, 540});
    queue(PointerPhase::Down, {960, 540});
    for (int i = 1; i <= 12; ++i) queue(PointerPhase::Move, {960, 540.0f + i});
    queue(PointerPhase::Up, {960, 552});
    Input::BeginFrame();
    uint64_t walks = UiWalker::WalkCount();
    Events.ProcessInput();
    EXPECT_EQ(UiWalker::WalkCount() - walks, 1u);
    // The hidden button stops catching at once; the cover made meanwhile waits a frame.
    EXPECT_EQ(Seen, (EventLog{"below:down", "below:up", "below:click"}));
    EXPECT_FALSE(top->ActiveSelf());
    Input::QueuePointer({Finger, PointerPhase::Down, {960, 540}});
    Input::QueuePointer({Finger, PointerPhase::Up, {960, 540}});
    Input::BeginFrame();
    Seen.clear();
    Events.ProcessInput();
    EXPECT_TRUE(Seen.empty());  // the cover has no handler and now lies on top
    EXPECT_EQ(HitName({0, 0}), "Cover");
    Input::Reset();
}

}  // namespace

// A full-screen touch pad over a page: what a control beneath it wants goes to the
// control, everything else to the pad, and a plain cover beneath it is no control.
TEST_F(EventSystemTest, APassThroughAreaTakesOnlyWhatNoControlBeneathItWants) {
    Node* page = UiScene::Box(Scene.Root, "Page", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    Node* button = UiScene::Panel(page, "Button", {-600, 0}, {200, 100});
    UiScene::Panel(button, "Label", {0, 0}, {100, 50});
    Node* list = UiScene::Panel(page, "List", {0, 0}, {200, 200});
    UiScene::Panel(page, "Cover", {600, 0}, {200, 200});  // an image no handler listens on
    Node* pad = UiScene::Panel(Scene.Root, "Pad", {0, 0}, {1920, 1080});
    Node* button2 = UiScene::Panel(Scene.Root, "Above", {0, 400}, {200, 100});  // drawn over the pad
    Recorder::On(button, "button", Seen, Presses);
    Recorder::On(list, "list", Seen, PointerHandler::BeginDrag | PointerHandler::Drag | PointerHandler::EndDrag);
    Recorder::On(button2, "above", Seen, Presses);
    Recorder::On(pad, "pad", Seen, PointerHandler::Down | PointerHandler::Drag | PointerHandler::Up)->Yields = true;

    struct Case {
        Vec2 From, To;
        EventLog Want;
    };
    const Case cases[] = {
        {{-600, 0}, {-600, 0}, {"button:down", "button:up", "button:click"}},  // through the label too
        {{0, 0}, {0, 60}, {"list:begin", "list:drag", "list:end"}},
        {{600, 0}, {600, 60}, {"pad:down", "pad:drag", "pad:up"}},
        {{-300, -300}, {-300, -240}, {"pad:down", "pad:drag", "pad:up"}},  // empty ground
        {{0, 400}, {0, 400}, {"above:down", "above:up", "above:click"}},
        // A press on empty ground dragged over a button stays the pad's: no click on release.
        {{-300, 0}, {-600, 0}, {"pad:down", "pad:drag", "pad:up"}},
    };
    for (const Case& c : cases) {
        Seen.clear();
        Events.PointerDown(Finger, Scene.At(c.From));
        Events.PointerMove(Finger, Scene.At(c.To));
        Events.PointerUp(Finger, Scene.At(c.To));
        EXPECT_EQ(Seen, c.Want) << "from " << c.From.x << "," << c.From.y;
    }
    EXPECT_EQ(HitName({-600, 0}), "Label");
    EXPECT_EQ(HitName({600, 0}), "Pad");

    // Without the opt-in the pad is an ordinary target and swallows the button's press.
    pad->GetComponent<Recorder>()->Yields = false;
    Seen.clear();
    Tap({-600, 0});
    EXPECT_EQ(Seen, (EventLog{"pad:down", "pad:up"}));
}
