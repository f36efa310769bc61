// Keyboard and gamepad focus: spatial moves, confirm as a tap, back and its claim on the
// key, the topmost screen trapping focus, scroll views following it, and the mark.
#include <gtest/gtest.h>

#include "support/DrawnQuads.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiAutomation.h"
#include "engine/ui/UiDrawer.h"
#include "UiTestScene.h"

using namespace uitest;

namespace {

// Common ground for the focus tests: one 1920 x 1080 scene, a click count per button name, and
// helpers that queue keys and then run a frame. Positions are offsets from the parent's centre
// with y upwards, so {-200, 100} is left of centre and above it.
class FocusTest : public testing::Test {
protected:
    UiScene Scene{{1920, 1080}};
    // Filled by the listeners, but also by reading: Clicks["A"] inserts a zero entry. A test that
    // checks size() must therefore not look up a name first.
    std::map<std::string, int> Clicks;

    // Makes a clickable panel whose listener counts under the button's name. The name is captured
    // by value because the listener runs long after this call has returned.
    Button* MakeButton(Node* parent, const std::string& name, Vec2 at, Vec2 size = {100, 100}) {
        Node* n = UiScene::Panel(parent, name, at, size);
        auto* b = n->AddComponent<Button>();
        b->AddListener([this, name] { ++Clicks[name]; });
        return b;
    }
    // Anchors from {0, 0} to {1, 1} with no size of its own stretch the screen over its whole
    // parent, so a screen made later lies over the earlier ones.
    static FocusScope* MakeScreen(Node* parent, const std::string& name) {
        Node* n = UiScene::Box(parent, name, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        return n->AddComponent<FocusScope>();
    }
    // One frame with the keys pressed and released before it (as a quick tap of each).
    static void Tap(std::initializer_list<Key> keys) {
        // Down and up are both queued before the frame runs, so one frame sees a complete press.
        // Tests that need a key held queue only the down event and call Frame() themselves.
        for (Key k : keys) Input::QueueKey(k, true), Input::QueueKey(k, false);
        Frame();
    }
    // Each frame is a fixed 1/60 s, which lets a test measure the repeat delay by counting frames
    // instead of using a clock.
    static void Frame() {
        Input::BeginFrame();
        Engine::Step(1 / 60.0f);
    }
    // Gives an empty string when nothing has focus, so a comparison fails with a readable message
    // instead of dereferencing null.
    static std::string FocusName() {
        Node* n = FocusNavigator::Instance().Focused();
        return n ? n->Name() : "";
    }
};

// A 2 x 2 grid, a far button off the cone of "right" from A, and a disabled one.
TEST_F(FocusTest, MovesGoToTheNearestControlThatWayAndSkipThoseThatTakeNoInput) {
    FocusScope* screen = MakeScreen(Scene.Root, "Screen");
    MakeButton(screen->GetNode(), "A", {-200, 100});
    MakeButton(screen->GetNode(), "B", {200, 100});
    MakeButton(screen->GetNode(), "C", {-200, -100});
    MakeButton(screen->GetNode(), "D", {200, -100});
    // Placed above the top row, where it would come first in reading order and would also be the
    // only target for "up" from A. Both the initial focus and the last step below therefore show
    // that it is skipped.
    MakeButton(screen->GetNode(), "Off", {0, 400})->SetInteractable(false);
    Frame();
    EXPECT_EQ(FocusName(), "A");  // reading order: top row, leftmost
    EXPECT_FALSE(FocusNavigator::Instance().MarkVisible());
    Tap({Key::Right});
    EXPECT_EQ(FocusName(), "A") << "the first press only shows the mark";
    EXPECT_TRUE(FocusNavigator::Instance().MarkVisible());
    struct Step {
        Key Press;
        const char* Then;
    };
    // The walk goes A, B, D, stays on D as nothing lies below, then C, A, and stays on A as only
    // the disabled button lies above. Key::A is the letter key that moves left, not the button
    // named A. Arrows, letters and the gamepad are mixed to show that they steer alike.
    for (Step s : {Step{Key::Right, "B"}, Step{Key::S, "D"}, Step{Key::Down, "D"}, Step{Key::A, "C"},
                   Step{Key::GamepadUp, "A"}, Step{Key::Up, "A"}}) {
        Tap({s.Press});
        EXPECT_EQ(FocusName(), s.Then) << "after key " << static_cast<int>(s.Press);
    }
    EXPECT_EQ(Clicks.size(), 0u) << "moving presses nothing";
}

TEST_F(FocusTest, ANamedNeighbourWinsOverTheNearestAndAHeldKeyRepeats) {
    FocusScope* screen = MakeScreen(Scene.Root, "Screen");
    Button* a = MakeButton(screen->GetNode(), "A", {-600, 0});
    // R1 to R4 stand at x = -400, -200, 0 and 200 on A's own row, so R1 is the nearest control to
    // the right of A.
    for (int i = 1; i <= 4; ++i) MakeButton(screen->GetNode(), "R" + std::to_string(i), {-600.0f + 200 * i, 0});
    Button* far = MakeButton(screen->GetNode(), "Far", {0, -400});
    // Far lies down and to the right, at a greater distance than R1, so reaching it can only come
    // from this link.
    a->NavRight = far->GetNode();
    Frame();
    // After focus is set from code, the very next press moves it. It is not spent on showing the
    // mark, as it is when focus was only given by default.
    ASSERT_TRUE(FocusNavigator::Instance().SetFocus(a->GetNode()));
    Tap({Key::Right});
    EXPECT_EQ(FocusName(), "Far");
    // Controls() lists the screen's controls in reading order: index 0 is A and index 1 is R1. One
    // step right from there gives R2.
    ASSERT_TRUE(FocusNavigator::Instance().SetFocus(FocusNavigator::Instance().Controls(*screen)[1]));
    Input::QueueKey(Key::Right, true);
    Frame();
    EXPECT_EQ(FocusName(), "R2");
    // The press frame has already run, so this reaches 22 frames, about 0.37 s, after it. The
    // three frames further down reach 25, about 0.42 s, so the first repeat must fall between the
    // two.
    for (int i = 0; i < 22; ++i) Frame();  // short of the repeat delay
    EXPECT_EQ(FocusName(), "R2");
    for (int i = 0; i < 3; ++i) Frame();  // past it, short of a second repeat
    EXPECT_EQ(FocusName(), "R3");
    Input::QueueKey(Key::Right, false);
    // R4 is still free to the right, so a repeat that went on after the release would show up as a
    // move to it.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(FocusName(), "R3");
}

TEST_F(FocusTest, ConfirmIsATapAtTheControlSoWhatCoversItTakesIt) {
    FocusScope* screen = MakeScreen(Scene.Root, "Screen");
    MakeButton(screen->GetNode(), "A", {0, 0});
    Frame();
    Tap({Key::Enter});  // shows the mark only
    EXPECT_EQ(Clicks["A"], 0);
    // Each tap holds both the press and the release, so each of the three keys gives one full
    // click within its own frame.
    for (Key k : {Key::Enter, Key::Space, Key::GamepadSouth}) Tap({k});
    EXPECT_EQ(Clicks["A"], 3);
    EXPECT_FALSE(Input::ConsumeKeyPress(Key::Enter)) << "the UI took the confirm";
    // Held down, the press waits for the release, as a finger would.
    Input::QueueKey(Key::Enter, true);
    Frame();
    EXPECT_TRUE(screen->GetNode()->Find("A")->GetComponent<Button>()->IsPressed());
    EXPECT_EQ(Clicks["A"], 3);
    Input::QueueKey(Key::Enter, false);
    Frame();
    EXPECT_EQ(Clicks["A"], 4);
    // A cover over the button (a block layer) takes the tap instead, as it would a finger's.
    UiScene::Panel(Scene.Root, "Cover", {0, 0}, {1920, 1080});
    // The cover has no FocusScope, so it is not a screen that could take focus over. It only lies
    // on top at the place where the tap lands.
    Tap({Key::Enter});
    EXPECT_EQ(Clicks["A"], 4);
}

TEST_F(FocusTest, ThePopupOnTopTrapsFocusAndClosingItGivesThePageItsFocusBack) {
    FocusScope* page = MakeScreen(Scene.Root, "Page");
    MakeButton(page->GetNode(), "P1", {-300, 0});
    MakeButton(page->GetNode(), "P2", {300, 0});
    Frame();
    // The first press only shows the mark on P1; the second one moves to P2. Leaving P2 focused,
    // rather than the default P1, is what makes the later return to it meaningful.
    Tap({Key::Right});
    Tap({Key::Right});
    ASSERT_EQ(FocusName(), "P2");
    FocusScope* popup = MakeScreen(Scene.Root, "Popup");
    MakeButton(popup->GetNode(), "Yes", {-100, -300});
    Button* no = MakeButton(popup->GetNode(), "No", {100, -300});
    // Without this the popup would start on Yes, which comes first in reading order.
    popup->DefaultFocus = no->GetNode();
    Frame();
    EXPECT_EQ(FocusName(), "No");
    Tap({Key::Up});  // the page's buttons lie that way, but the popup keeps focus
    EXPECT_EQ(FocusName(), "No");
    Tap({Key::Enter});
    EXPECT_EQ(Clicks["No"], 1);
    popup->GetNode()->Destroy();
    // Focus is settled during a frame, so one has to run after the destroy before the page can
    // have its focus back. It returns to P2, the control last focused there, not to P1.
    Frame();
    EXPECT_EQ(FocusName(), "P2");
    // A screen on an inactive branch is not on top.
    FocusScope* hidden = MakeScreen(Scene.Root, "Hidden");
    MakeButton(hidden->GetNode(), "H", {0, 0});
    // Switched off before any frame runs, so the navigator never meets this screen while it is
    // active.
    hidden->GetNode()->SetActive(false);
    Frame();
    EXPECT_EQ(FocusName(), "P2");
}

TEST_F(FocusTest, BackPressesTheScreensBackButtonAndAScreenWithoutOneLeavesTheKey) {
    FocusScope* page = MakeScreen(Scene.Root, "Page");
    MakeButton(page->GetNode(), "Play", {0, 0});
    Frame();
    // Only the down event is queued, and the press is checked right after its frame, while the
    // game could still claim it.
    Input::QueueKey(Key::Escape, true);
    Frame();
    EXPECT_TRUE(Input::ConsumeKeyPress(Key::Escape)) << "no back: the game may take the key";
    Input::QueueKey(Key::Escape, false);
    Button* close = MakeButton(page->GetNode(), "Close", {800, 400});
    page->BackButton = close->GetNode();
    // The release is queued at the end of each round and delivered with the next frame. The
    // gamepad's release has not been delivered when the clicks are counted, yet the count is 2:
    // back acts on the press, unlike confirm, which waits for the release.
    for (Key k : {Key::Escape, Key::GamepadEast}) {
        Input::QueueKey(k, true);
        Frame();
        EXPECT_FALSE(Input::ConsumeKeyPress(k)) << "the screen's back took the key";
        Input::QueueKey(k, false);
    }
    EXPECT_EQ(Clicks["Close"], 2);
    EXPECT_EQ(Clicks["Play"], 0);
    int actions = 0;
    // The button link is cleared so that only the action is left to answer the key.
    page->BackButton.Reset();
    page->BackAction = [&actions] { ++actions; };
    Tap({Key::Escape});
    EXPECT_EQ(actions, 1);
}

TEST_F(FocusTest, AScreenThatIsNotNavigableLeavesMovesAndConfirmToTheGame) {
    FocusScope* hud = MakeScreen(Scene.Root, "Hud");
    hud->Navigable = false;
    MakeButton(hud->GetNode(), "Pause", {800, 400});
    Frame();
    // Both keys stay down for the rest of the test. Consuming a press below does not end the hold,
    // so the move axis still reads {1, 0} afterwards.
    Input::QueueKey(Key::Right, true);
    Input::QueueKey(Key::Space, true);
    Frame();
    EXPECT_EQ(FocusNavigator::Instance().Focused(), nullptr);
    EXPECT_TRUE(Input::ConsumeKeyPress(Key::Right));
    EXPECT_TRUE(Input::ConsumeKeyPress(Key::Space));
    EXPECT_EQ(Input::MoveAxis(), (Vec2{1, 0})) << "the move keys still steer";
    EXPECT_EQ(Clicks["Pause"], 0);
    // A popup over it takes the move keys: nothing steers beneath it.
    FocusScope* popup = MakeScreen(Scene.Root, "Popup");
    MakeButton(popup->GetNode(), "Card", {0, 0});
    // Right is still held here, so the axis falling to zero comes from the popup and not from a
    // release.
    Frame();
    EXPECT_EQ(Input::MoveAxis(), (Vec2{0, 0}));
    EXPECT_EQ(FocusName(), "Card");
}

TEST_F(FocusTest, AScrollViewScrollsTheFocusedControlIntoView) {
    FocusScope* screen = MakeScreen(Scene.Root, "Screen");
    Node* view = UiScene::Box(screen->GetNode(), "View", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300}});
    view->AddComponent<Image>();
    view->AddComponent<RectMask>();
    Node* content = UiScene::Box(view, "Content", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {300, 1000}});
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->Content = content;
    scroll->Viewport = view;
    scroll->Horizontal = false;
    for (int i = 0; i < 10; ++i) {
        std::string name = "Row" + std::to_string(i);
        // Each row fills 90 of a 100-unit slot, leaving 5 units above and below. Row5 thus spans
        // 505 to 595 from the content's top, well below the 300 units visible at the start.
        Node* row = UiScene::Box(content, name, {{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -50.0f - 100 * i}, {280, 90}});
        row->AddComponent<Image>();
        row->AddComponent<Button>()->AddListener([this, name] { ++Clicks[name]; });
    }
    Frame();
    Tap({Key::Down});
    // The tap before this loop only showed the mark on Row0, so five moves end on Row5. Rows
    // outside the mask have to count as targets, or focus would stop at Row2.
    for (int i = 0; i < 5; ++i) Tap({Key::Down});
    ASSERT_EQ(FocusName(), "Row5");
    Rect row = RectTransform::Of(*content->Find("Row5")).ScreenRect();
    Rect shown = RectTransform::Of(*view).ScreenRect();
    EXPECT_GE(row.y, shown.y - 0.5f);
    EXPECT_LE(row.y + row.height, shown.y + shown.height + 0.5f);
    // Rect.y is the bottom edge, as y grows upwards. The tolerance of 6 leaves room for the 5-unit
    // gap below the row, while a row scrolled to the middle or the top would fail.
    EXPECT_NEAR(row.y, shown.y, 6) << "the least scroll: the row sits at the bottom edge";
    Tap({Key::Enter});
    EXPECT_EQ(Clicks["Row5"], 1);
}

// Adds a screen whose scroll view holds only a text panel and no button, so the view itself is the
// only possible focus stop between the buttons above and below it.
class ReadingViewTest : public FocusTest {
protected:
    // A screen with a button above and below a 300-high view of a text contentHeight high.
    Node* ReadingScreen(float contentHeight) {
        FocusScope* screen = MakeScreen(Scene.Root, "Screen");
        MakeButton(screen->GetNode(), "Above", {0, 400});
        Node* view = UiScene::Box(screen->GetNode(), "View", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300}});
        view->AddComponent<Image>();
        view->AddComponent<RectMask>();
        // Pinned by its top edge, the content hides contentHeight - 300 units below the view: 300
        // for a height of 600, and nothing for 250.
        Node* content = UiScene::Box(view, "Content", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {300, contentHeight}});
        UiScene::Panel(content, "Text", {0, 0}, {280, contentHeight - 20});
        auto* scroll = view->AddComponent<ScrollRect>();
        scroll->Content = content;
        scroll->Viewport = view;
        scroll->Horizontal = false;
        MakeButton(screen->GetNode(), "Below", {0, -400});
        return content;
    }
};

TEST_F(ReadingViewTest, AViewWithNothingToFocusInsideTakesFocusAndScrollsToItsEndBeforeFocusLeaves) {
    Node* content = ReadingScreen(600);
    Frame();
    Tap({Key::Down});  // shows the mark on "Above"
    Tap({Key::Down});
    ASSERT_EQ(FocusName(), "View");
    // The start position is captured when the lambda is made, after the view got focus, so only
    // later scrolling is measured. Content moves up as the view scrolls down, hence a positive
    // result.
    auto scrolled = [content, start = RectTransform::Of(*content).AnchoredPosition().y] {
        return RectTransform::Of(*content).AnchoredPosition().y - start;
    };
    for (int i = 0; i < 3; ++i) Tap({Key::Down});  // 300 hidden, 100 a step
    EXPECT_EQ(FocusName(), "View");
    EXPECT_NEAR(scrolled(), 300, 0.5f);
    Tap({Key::Down});
    EXPECT_EQ(FocusName(), "Below") << "at its end the view lets focus go";
    EXPECT_EQ(UiAutomation::DumpButtons()["buttons"].size(), 2u) << "a view to read is no button";

    // Coming back from below leaves the view scrolled to its end, so it again takes three steps to
    // reach the other end and a fourth to leave.
    Tap({Key::Up});
    ASSERT_EQ(FocusName(), "View");
    for (int i = 0; i < 3; ++i) Tap({Key::Up});
    EXPECT_EQ(FocusName(), "View");
    EXPECT_NEAR(scrolled(), 0, 0.5f) << "back up to its top";
    Tap({Key::Up});
    EXPECT_EQ(FocusName(), "Above");
}

TEST_F(ReadingViewTest, AViewWhoseTextFitsIsNoFocusStop) {
    ReadingScreen(250);
    Frame();
    Tap({Key::Down});
    // The previous tap showed the mark on Above. This one passes over the view, because 250 units
    // of content in a 300-unit view leave nothing to scroll.
    Tap({Key::Down});
    EXPECT_EQ(FocusName(), "Below");
}

TEST_F(FocusTest, TheMarkIsDrawnOverTheUiAroundTheFocusedControlOnceKeysAreUsed) {
    FocusScope* screen = MakeScreen(Scene.Root, "Screen");
    MakeButton(screen->GetNode(), "A", {0, 0}, {200, 100});
    Frame();
    // Draws the UI into a fresh list and keeps the quads on layers above UiDrawer::BaseLayer,
    // which in this scene can only be the mark.
    auto markQuads = [] {
        DrawList list;
        list.TargetWidth = 1920, list.TargetHeight = 1080;
        UiDrawer::Draw(list);
        std::vector<DrawnQuad> mark;
        for (const DrawnQuad& q : Drawn(list))
            if (q.Key.Layer > UiDrawer::BaseLayer) mark.push_back(q);
        return mark;
    };
    EXPECT_TRUE(markQuads().empty()) << "no mark before a key is used";
    Tap({Key::Down});
    std::vector<DrawnQuad> mark = markQuads();
    ASSERT_FALSE(mark.empty());
    float minX = 1e9f, maxX = -1e9f;
    for (const DrawnQuad& q : mark)
        for (const DrawVertex& v : q.Corners) minX = std::min(minX, v.Position.x), maxX = std::max(maxX, v.Position.x);
    EXPECT_LT(minX, 860);  // the button spans 860..1060: the frame lies just outside it
    EXPECT_GT(minX, 830);
    EXPECT_GT(maxX, 1060);
    // A pointer going down hides it again.
    Input::QueuePointer({0, PointerPhase::Down, {10, 10}});
    Frame();
    EXPECT_TRUE(markQuads().empty());
}

}  // namespace
