// The virtual list: layout of content and entries, rebinding, selection, and scrolling
// that recycles a fixed set of entry nodes in every orientation.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTestScene.h"
#include "framework/ui/LmUiSetup.h"
#include "framework/ui/LmVirtualList.h"

namespace {

using namespace uitest;

// Shows an int; remembers what it was last given and the selection it was told of.
class NumberItem : public LmVirtualListItem {
public:
    // Starts at a value Numbers() never produces, so an entry that was never bound shows up in a
    // comparison.
    int Shown = -1;
    int Updates = 0;
    // Starts at -2 because -1 already means "nothing selected" in the list.
    int SelectedSeen = -2;
    int SelectedCalls = 0;
    void UpdateData(LmVirtualList&, const std::any& data) override {
        // The cast throws std::bad_any_cast unless the data holds exactly an int, so lists in
        // these tests must be fed ints.
        Shown = std::any_cast<int>(data);
        ++Updates;
    }
    void UpdateSelected(int cur) override {
        SelectedSeen = cur;
        ++SelectedCalls;
    }
};

// The arrangement a test asks Make() for. With the defaults, entries are 100 apart in a view 500
// high, which keeps ceil(500 / 100) + 1 = 6 rows alive. Designated initializers must name the
// fields in the order declared here.
struct ListSetup {
    LmVirtualListType Type = LmVirtualListType::Vertical;
    bool Grid = false;
    bool Reverse = false;
    Vec2 View{400, 500};
    Vec2 Item{100, 100};
    Vec2 Spacing{0, 0};
    LmPadding Padding;
};

// Each value is ten times its index, so a check on Shown cannot pass by mistaking the index for
// the data: index 3 shows 30.
std::vector<std::any> Numbers(int count) {
    std::vector<std::any> out;
    for (int i = 0; i < count; ++i) out.emplace_back(i * 10);
    return out;
}

// Holds one list at a time: Make() overwrites Content, Viewport, Scroll and List, and the helpers
// read whichever list was made last. A test that makes several destroys the old one before the
// next Make().
class LmVirtualListTest : public testing::Test {
protected:
    UiScene Scene;
    Node* Content = nullptr;
    Node* Viewport = nullptr;
    ScrollRect* Scroll = nullptr;
    LmVirtualList* List = nullptr;

    void SetUp() override {
        LmUiSetup::Register();
        // The entry template names this component by its string, so it has to be registered before
        // Make() instantiates entries.
        ComponentRegistry::Register<NumberItem>("NumberItem").Base("LmVirtualListItem");
    }

    // Builds the node tree a list needs (root with ScrollRect, masked viewport, content), sets the
    // arrangement, then calls Init and steps one frame. Init leaves building to the next frame, so
    // without the step the caller would find no entries.
    LmVirtualList* Make(const ListSetup& s, int count, std::function<void()> cb = nullptr) {
        Node* root = UiScene::Box(Scene.Root, "List", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, s.View});
        // Anchored from corner to corner with no extra size, the viewport always equals the root's
        // View size.
        Viewport = UiScene::Box(root, "Viewport", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        Viewport->AddComponent<Image>();
        Viewport->AddComponent<RectMask>();
        Content = UiScene::Box(Viewport, "Content");
        Scroll = root->AddComponent<ScrollRect>();
        Scroll->Content = Content;
        Scroll->Viewport = Viewport;
        Scroll->Horizontal = s.Type == LmVirtualListType::Horizontal;
        Scroll->Vertical = s.Type == LmVirtualListType::Vertical;
        List = root->AddComponent<LmVirtualList>();
        // The arrangement is set before Init, so that the first build already uses it.
        List->type = s.Type;
        List->grid = s.Grid;
        List->reverseArrangement = s.Reverse;
        List->spacing = s.Spacing;
        List->padding = s.Padding;
        nlohmann::json entry = {{"rect", {{"sizeDelta", {s.Item.x, s.Item.y}}}},
                                {"components", {{{"type", "Image"}}, {{"type", "NumberItem"}}}}};
        List->SetItemTemplate(Template::Parse(entry.dump(), "Entry"));
        List->Init(Numbers(count), std::move(cb));
        Engine::Step(1 / 60.0f);
        return List;
    }

    // Live entries in the list's own order. The static_cast holds only for lists made by Make(),
    // whose template gives every entry a NumberItem.
    std::vector<NumberItem*> Entries() const {
        std::vector<NumberItem*> out;
        for (auto& r : List->Items) out.push_back(static_cast<NumberItem*>(r.Get()));
        return out;
    }
    std::vector<int> Shown() const {
        std::vector<int> out;
        for (NumberItem* item : Entries()) out.push_back(item->Shown);
        return out;
    }
    static Vec2 At(NumberItem* item) { return RectTransform::Of(*item->GetNode()).AnchoredPosition(); }
};

TEST_F(LmVirtualListTest, BuildsOnTheNextFrameOnlyAsManyEntriesAsTheDataHas) {
    int called = 0;
    Make({.View = {400, 500}}, 3, [&] { ++called; });
    EXPECT_EQ(called, 1);
    EXPECT_EQ(List->Rows(), 6);  // ceil(500 / 100) + 1
    // Six rows would fit, but three data items give only three entries.
    EXPECT_EQ(Shown(), (std::vector<int>{0, 10, 20}));
    EXPECT_EQ(Content->ChildCount(), 3);
    // Nothing is built in the frame of Init itself.
    List->Init(Numbers(8), [&] { ++called; });
    EXPECT_EQ(Content->ChildCount(), 3);
    Engine::Step(1 / 60.0f);
    EXPECT_EQ(called, 2);
    // Now the rows are the limit: eight items, six live entries.
    EXPECT_EQ(Shown(), (std::vector<int>{0, 10, 20, 30, 40, 50}));
}

// Rows and columns kept alive, content size, and where entries 0, 1 and the last sit.
TEST_F(LmVirtualListTest, LaysOutContentAndEntriesForEachArrangement) {
    struct Case {
        const char* Name;
        ListSetup Setup;
        int Count;
        int Rows, Cols;
        Vec2 ContentSize;
        Vec2 Pos0, Pos1, PosLast;
        Vec2 ContentPivot, EntryPivot;
    };
    // Left, right, top, bottom. Top and bottom differ so that a reversed list, which starts from
    // the bottom padding, gives other positions (7 up instead of 5 down).
    const LmPadding pad{10, 10, 5, 7};
    // Only the scrolling axis gets the spare line. In "vertical grid", columns are the whole ones
    // that fit: (500 - 20 + 20) / 120 gives 4, while rows are ceil(500 / 120) + 1 = 6. Ten items
    // fill 3 rows, so the content is 3 * 120 - 20 = 340 high, and the last item, index 9, sits in
    // row 2, column 1 at (10 + 120, -240). A horizontal grid fills each column downwards first, so
    // its index 1 is below index 0.
    const std::vector<Case> cases = {
        {"vertical", {.View = {400, 500}, .Item = {100, 80}, .Spacing = {0, 20}, .Padding = pad}, 10,
         6, 1, {120, 100 * 10 - 20 + 12}, {10, -5}, {10, -105}, {10, -505}, {0.5f, 1}, {0, 1}},
        {"vertical grid", {.Grid = true, .View = {500, 500}, .Item = {100, 100}, .Spacing = {20, 20},
         .Padding = {10, 10, 0, 0}}, 10, 6, 4, {480, 3 * 120 - 20}, {10, 0}, {130, 0}, {130, -240}, {0.5f, 1}, {0, 1}},
        {"vertical reversed", {.Reverse = true, .View = {400, 500}, .Item = {100, 80}, .Spacing = {0, 20},
         .Padding = pad}, 4, 6, 1, {120, 4 * 100 - 20 + 12}, {10, 7}, {10, 107}, {10, 307}, {0.5f, 0}, {0, 0}},
        {"horizontal", {.Type = LmVirtualListType::Horizontal, .View = {500, 300}, .Item = {100, 80},
         .Spacing = {20, 0}, .Padding = pad}, 7, 1, 6, {7 * 120 - 20 + 20, 92}, {10, -5}, {130, -5}, {610, -5},
         {0, 0.5f}, {0, 1}},
        {"horizontal grid reversed", {.Type = LmVirtualListType::Horizontal, .Grid = true, .Reverse = true,
         .View = {500, 300}, .Item = {100, 80}, .Spacing = {20, 10}, .Padding = pad}, 7, 3, 6,
         {3 * 120 - 20 + 20, 3 * 90 - 10 + 12}, {-10, -5}, {-10, -95}, {-250, -5}, {1, 0.5f}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Make(c.Setup, c.Count);
        EXPECT_EQ(List->Rows(), c.Rows);
        EXPECT_EQ(List->Cols(), c.Cols);
        RectTransform& content = RectTransform::Of(*Content);
        EXPECT_EQ(content.Size(), c.ContentSize);
        EXPECT_EQ(content.Pivot(), c.ContentPivot);
        // Anchor and pivot are the same point, which pins the content to the edge where entry 0
        // lies.
        EXPECT_EQ(content.AnchorMin(), c.ContentPivot);
        std::vector<NumberItem*> entries = Entries();
        // PosLast is therefore the last live entry, not the last data item: "vertical" has ten
        // items but six entries, and index 5 sits at -(5 + 5 * 100) = -505.
        ASSERT_EQ(static_cast<int>(entries.size()), std::min(c.Count, c.Rows * c.Cols));
        EXPECT_EQ(At(entries[0]), c.Pos0);
        EXPECT_EQ(At(entries[1]), c.Pos1);
        EXPECT_EQ(At(entries.back()), c.PosLast);
        EXPECT_EQ(RectTransform::Of(*entries[0]->GetNode()).Pivot(), c.EntryPivot);
        // Destroy only marks the node; the flush removes it, so the next case's lookup of "List"
        // finds its own list.
        Scene.Root->Find("List")->Destroy();
        World::Instance().FlushDestroyed();
    }
}

TEST_F(LmVirtualListTest, RefreshReusesEntriesAndDropsOrAddsOnlyWhatTheCountChanges) {
    Make({}, 5);
    std::vector<NumberItem*> before = Entries();
    // Refresh works at once, unlike Init: the checks below run without a frame in between.
    List->Refresh(Numbers(2), true);
    EXPECT_EQ(Shown(), (std::vector<int>{0, 10}));
    EXPECT_EQ(Entries()[0], before[0]);
    EXPECT_EQ(Entries()[1], before[1]);
    // Two entries of 100 with no spacing or padding.
    EXPECT_EQ(RectTransform::Of(*Content).Size().y, 200);
    // Dropped entries leave Items immediately but stay children of Content until destroyed nodes
    // are flushed.
    World::Instance().FlushDestroyed();
    EXPECT_EQ(Content->ChildCount(), 2);
    // Rebinding new values redraws the live entries; a longer list adds after the last.
    std::vector<std::any> data = {std::any(7), std::any(8), std::any(9)};
    List->Refresh(data, true);
    EXPECT_EQ(Shown(), (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(At(Entries()[2]), (Vec2{0, -200}));
    List->Refresh({}, true);
    EXPECT_TRUE(List->Items.empty());
}

TEST_F(LmVirtualListTest, SelectingTellsEveryLiveEntryOnceAndReturnsTheOneShowingIt) {
    Make({}, 20);
    EXPECT_EQ(List->SelectedIdx(), -1);
    // Index 2 is among the six live entries, 0 to 5, so its entry is returned.
    LmVirtualListItem* picked = List->SetSelected(2);
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->DataIdx, 2);
    for (NumberItem* item : Entries()) {
        EXPECT_EQ(item->SelectedCalls, 1);
        EXPECT_EQ(item->SelectedSeen, 2);
    }
    EXPECT_EQ(List->SetSelected(2), nullptr);  // the same index again: nothing at all
    for (NumberItem* item : Entries()) EXPECT_EQ(item->SelectedCalls, 1);
    EXPECT_EQ(List->SetSelected(15), nullptr);  // not live, but selected
    EXPECT_EQ(List->SelectedIdx(), 15);
    // Live entries are told of the new index even though none of them shows it.
    EXPECT_EQ(Entries()[0]->SelectedSeen, 15);
}

// Every data index whose slot overlaps the viewport, from the scroll offset alone.
std::set<int> Expected(const ListSetup& s, int count, float offset) {
    bool vertical = s.Type == LmVirtualListType::Vertical;
    float step = vertical ? s.Item.y + s.Spacing.y : s.Item.x + s.Spacing.x;
    // The padding on the side where entry 0 lies, since offsets are measured from there.
    float lead = vertical ? (s.Reverse ? s.Padding.Bottom : s.Padding.Top) : (s.Reverse ? s.Padding.Right : s.Padding.Left);
    float extent = vertical ? s.Item.y : s.Item.x, view = vertical ? s.View.y : s.View.x;
    std::set<int> out;
    for (int i = 0; i < count; ++i) {
        float a = lead + step * i;
        // Both comparisons are strict, so a slot that merely touches the view's edge does not
        // count. Positions come from index times step, which fits a single row or column but not a
        // grid.
        if (a < offset + view && a + extent > offset) out.insert(i);
    }
    return out;
}

TEST_F(LmVirtualListTest, ScrollingEveryWayRecyclesTheSameEntriesAndShowsWhatIsInView) {
    struct Case {
        const char* Name;
        ListSetup Setup;
    };
    const std::vector<Case> cases = {
        {"vertical", {.Spacing = {0, 10}, .Padding = {0, 0, 8, 8}}},
        {"vertical reversed", {.Reverse = true, .Spacing = {0, 10}, .Padding = {0, 0, 8, 8}}},
        {"horizontal", {.Type = LmVirtualListType::Horizontal, .View = {500, 200}, .Spacing = {10, 0},
                        .Padding = {6, 6, 0, 0}}},
        {"horizontal reversed", {.Type = LmVirtualListType::Horizontal, .Reverse = true, .View = {500, 200},
                                 .Spacing = {10, 0}, .Padding = {6, 6, 0, 0}}},
    };
    constexpr int Count = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Make(c.Setup, Count);
        std::vector<NumberItem*> nodes = Entries();
        // Recycling changes which node comes first, so both sides are sorted by address and
        // compared as sets.
        std::sort(nodes.begin(), nodes.end());
        bool vertical = c.Setup.Type == LmVirtualListType::Vertical;
        // Scroll from the start to the far end and back in small and large steps.
        const float hiddenEnd = 1;
        for (float t : {0.02f, 0.05f, 0.3f, 0.31f, 0.7f, 1.0f, 0.999f, 0.5f, 0.1f, 0.0f}) {
            // Normalized 1 is the top or the right end, 0 the bottom or the left. A vertical list
            // and a reversed horizontal one start at 1, so t is subtracted there; the other two
            // start at 0 and use t as it is.
            float normalized = (vertical != c.Setup.Reverse) ? hiddenEnd - t : t;
            // No frame is stepped after this, so the list has to recycle within the call itself.
            Scroll->SetNormalizedPosition(vertical ? Vec2{0, normalized} : Vec2{normalized, 0});
            Vec2 at = RectTransform::Of(*Content).AnchoredPosition();
            // Brings all four directions to one measure: 0 at the start, growing towards the far
            // end.
            float offset = vertical ? (c.Setup.Reverse ? -at.y : at.y) : (c.Setup.Reverse ? at.x : -at.x);
            std::vector<NumberItem*> now = Entries();
            std::set<int> shown;
            for (size_t k = 0; k < now.size(); ++k) {
                EXPECT_EQ(now[k]->Shown, now[k]->DataIdx * 10);
                if (k > 0) { EXPECT_EQ(now[k]->DataIdx, now[k - 1]->DataIdx + 1) << "in display order"; }
                shown.insert(now[k]->DataIdx);
            }
            // Checked one way only, as the spare line may be live outside the view. In "vertical"
            // at t 0.5 the content is 11006 high, the offset is (11006 - 500) / 2 = 5253, and
            // indices 47 to 52 must be live.
            for (int i : Expected(c.Setup, Count, offset)) EXPECT_TRUE(shown.count(i)) << "index " << i << " at t " << t;
            std::sort(now.begin(), now.end());
            EXPECT_EQ(now, nodes) << "the same entry nodes";
        }
        // Scrolling has left no extra nodes under the content.
        EXPECT_EQ(Content->ChildCount(), static_cast<int>(nodes.size()));
        Scene.Root->Find("List")->Destroy();
        World::Instance().FlushDestroyed();
    }
}

TEST_F(LmVirtualListTest, ADragThroughPointerEventsScrollsTheListAndRecyclesFromTheEnd) {
    Make({.Spacing = {0, 10}}, 100);
    EventSystem& events = EventSystem::Instance();
    Vec2 centre = Scene.At({0, 0});
    events.PointerDown(1, centre);
    // Thirty moves of 20 add up to 600, with a frame after each so that the scroll follows the
    // finger step by step.
    for (int i = 1; i <= 30; ++i) {
        events.PointerMove(1, centre + Vec2{0, 20.0f * i});  // the finger pushes the content up
        Engine::Step(1 / 60.0f);
    }
    events.PointerUp(1, centre + Vec2{0, 600});
    Engine::Step(1 / 60.0f);
    float offset = RectTransform::Of(*Content).AnchoredPosition().y;
    // Allows up to 10 units of the 600 to be lost. Only a lower bound is set, so movement beyond
    // the finger's distance passes too.
    EXPECT_GE(offset, 590);
    std::set<int> shown;
    for (NumberItem* item : Entries()) shown.insert(item->DataIdx);
    // The setup here must repeat the one given to Make(), or the expected slots shift.
    for (int i : Expected({.Spacing = {0, 10}}, 100, offset)) EXPECT_TRUE(shown.count(i)) << i;
    // Entry 0 ends at 100, far above the view by now, so its node must have been reused further
    // down.
    EXPECT_GT(Entries().front()->DataIdx, 0);
    EXPECT_EQ(Content->ChildCount(), List->Rows());
}

TEST_F(LmVirtualListTest, ScrollIntoViewShowsAWholeEntryByTheLeastMove) {
    const ListSetup s{.Spacing = {0, 10}, .Padding = {0, 0, 5, 5}};
    Make(s, 50);
    List->ScrollIntoView(20);
    // Entry 20 spans 2205 .. 2305 from the top: its bottom comes to the view's bottom.
    EXPECT_FLOAT_EQ(RectTransform::Of(*Content).AnchoredPosition().y, 5 + 110 * 20 + 100 - 500);
    // Tells whether an index is live, which is weaker than being in view; the offsets checked
    // around it settle the rest.
    auto showing = [&](int idx) {
        for (NumberItem* item : Entries())
            if (item->DataIdx == idx) return true;
        return false;
    };
    EXPECT_TRUE(showing(20));
    // Entry 18 spans 1985 to 2085, inside the view's 1805 to 2305.
    List->ScrollIntoView(18);  // already whole in view: nothing moves
    EXPECT_FLOAT_EQ(RectTransform::Of(*Content).AnchoredPosition().y, 5 + 110 * 20 + 100 - 500);
    // Entry 3 starts at 5 + 110 * 3 = 335, so the offset becomes 335.
    List->ScrollIntoView(3);  // above: its top meets the view's top
    EXPECT_FLOAT_EQ(RectTransform::Of(*Content).AnchoredPosition().y, 5 + 110 * 3);
    EXPECT_TRUE(showing(3));
    // Valid indices end at 49. The offset must stay where the previous call left it.
    List->ScrollIntoView(50);  // out of range
    EXPECT_FLOAT_EQ(RectTransform::Of(*Content).AnchoredPosition().y, 5 + 110 * 3);
}

TEST_F(LmVirtualListTest, ScrollToAnimatesAndStopsWithTheList) {
    Make({}, 100);
    List->ScrollTo({0, 0}, 0.5f);
    // 40 frames are about 0.67 s, enough for the 0.5 s tween to finish at the bottom.
    Engine::Run(40, 1 / 60.0f);
    EXPECT_FLOAT_EQ(Scroll->NormalizedPosition().y, 0);
    EXPECT_EQ(Entries().back()->DataIdx, 99);
    List->ScrollTo({0, 1}, 1);
    // About 0.17 s into a tween of 1 s, so it is still running when the list is destroyed.
    Engine::Run(10, 1 / 60.0f);
    // Read now, because Content is destroyed together with the list.
    float midway = RectTransform::Of(*Content).AnchoredPosition().y;
    Scene.Root->Find("List")->Destroy();
    Engine::Run(60, 1 / 60.0f);  // the tween dies with the list instead of writing on
    // The content had not yet reached the top, which proves the tween was cut off in flight rather
    // than already done.
    EXPECT_GT(midway, 0);
}

TEST_F(LmVirtualListTest, AnEntryTemplateWithoutAnEntryComponentBuildsNothing) {
    // Built by hand, since Make() always puts a NumberItem in its entry template.
    Node* root = UiScene::Box(Scene.Root, "List", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 500}});
    Content = UiScene::Box(root, "Content");
    Scroll = root->AddComponent<ScrollRect>();
    Scroll->Content = Content;
    List = root->AddComponent<LmVirtualList>();
    List->SetItemTemplate(Template::Parse(R"({"components": [{"type": "Image"}]})", "Plain"));
    List->Init(Numbers(5));
    Engine::Step(1 / 60.0f);
    // Removes any node that was instantiated and then rejected, so that the child count below sees
    // only what was kept.
    World::Instance().FlushDestroyed();
    EXPECT_TRUE(List->Items.empty());
    EXPECT_EQ(Content->ChildCount(), 0);
    // One message for the whole list, not one for each of the five items.
    EXPECT_EQ(engine::Log::CountContaining("has no LmVirtualListItem"), 1);
}

}  // namespace
