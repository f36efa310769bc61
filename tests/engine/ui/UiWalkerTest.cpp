/*
 * Checks the walk that lists the visible graphics of all canvases, which drawing and raycasts
 * share. Tests build a scene, change it and compare what the next raycast, drawing or
 * UiWalker::Current gives; WalkCount shows whether a walk was reused or made again. The last test
 * compares the kept walk with a forced fresh one, field by field, through copies made by SeenBy.
 * Screen size, user scale and the root nodes are shared by the whole process, so tests that run
 * many cases in one scene reset them and flush destroyed nodes between cases.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/SceneChanges.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiDrawer.h"
#include "engine/ui/UiWalker.h"
#include "UiTestScene.h"

using namespace uitest;

namespace {

using Names = std::vector<std::string>;

class UiWalkerTest : public testing::Test {
protected:
    UiScene Scene{{1920, 1080}};
    EventSystem& Events = EventSystem::Instance();

    // Takes canvas units from the centre and converts them on each call, so a point still means
    // the same place on the canvas after the screen was resized. Hitting nothing gives an empty
    // name.
    std::string HitName(Vec2 canvasPoint) {
        Graphic* g = Events.Raycast(Scene.At(canvasPoint));
        return g ? g->GetNode()->Name() : "";
    }
    // Names come in the order of the visits. A node without a graphic never appears, even when its
    // mask or layout affects those below it.
    static Names Walked() {
        Names out;
        for (const UiVisit& v : UiWalker::Current()->Visits) out.push_back(v.Target->GetNode()->Name());
        return out;
    }
    // Each plain image gives one quad, so the count is the number of images drawn. It uses the
    // same kept walk as the raycasts, which the tests on walk counts rely on.
    static size_t QuadsDrawn() {
        DrawList list;
        list.TargetWidth = 1920;
        list.TargetHeight = 1080;
        UiDrawer::Draw(list);
        return list.Quads.size();
    }
};

// A 200 x 200 masked view at the centre (x and y -100..100) over a page button.
TEST_F(UiWalkerTest, WhatAMaskClipsAwayIsNeitherWalkedNorHitAndItsEdgeStillIs) {
    UiScene::Panel(Scene.Root, "Page", {0, 0}, {1000, 1000});
    // A box and not a panel: the view has a mask but no image, so it is neither listed in the walk
    // nor hit.
    Node* view = UiScene::Box(Scene.Root, "View", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}});
    view->AddComponent<RectMask>();
    UiScene::Panel(view, "Inside", {0, 0}, {100, 100});
    UiScene::Panel(view, "Straddling", {0, 120}, {100, 100});  // y 70..170: the top 70 clipped
    // Outside covers x 350 to 450, beyond the mask's edge at 100, but its child's offset of -400
    // brings that back to x -20 to 20. A clipped-away parent must therefore not end the walk of
    // its children.
    Node* outside = UiScene::Panel(view, "Outside", {400, 0}, {100, 100});
    UiScene::Panel(outside, "OutsideChild", {-400, -80}, {40, 40});  // back inside the view
    // A mask wholly outside the view shows nothing: nothing below it is even walked.
    Node* away = UiScene::Box(view, "Away", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -400}, {100, 100}});
    away->AddComponent<RectMask>();
    UiScene::Panel(away, "UnderAway", {0, 400}, {100, 100});

    EXPECT_EQ(Walked(), (Names{"Page", "Inside", "Straddling", "OutsideChild"}));
    struct Case {
        Vec2 At;
        const char* Hit;
    };
    const Case cases[] = {
        {{0, 0}, "Inside"},
        {{0, 90}, "Straddling"},
        {{0, 100}, "Straddling"},  // on the mask's edge
        {{0, 101}, "Page"},        // just past it: the straddling part that is not drawn
        {{400, 0}, "Page"},        // the clipped-away button
        {{0, -80}, "OutsideChild"},
    };
    for (const Case& c : cases) EXPECT_EQ(HitName(c.At), c.Hit) << c.At.x << ", " << c.At.y;
}

TEST_F(UiWalkerTest, AnEntryScrolledOutOfTheViewportStopsBeingHitAndDrawn) {
    Node* view = UiScene::Panel(Scene.Root, "View", {0, 0}, {400, 300});  // y -150..150
    view->AddComponent<RectMask>();
    Node* content = UiScene::Box(view, "Content", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {400, 1000}});
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->Content = content;
    scroll->Horizontal = false;
    for (int i = 0; i < 10; ++i) {
        Node* entry = UiScene::Box(content, "Entry" + std::to_string(i),
                                   {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -100.0f * i}, {400, 100}});
        entry->AddComponent<Image>();
    }
    // Entry i spans y 50 - 100 i .. 150 - 100 i: entries 0-2 show, 3 only touches the bottom.
    EXPECT_EQ(HitName({0, 100}), "Entry0");
    // Entry3 covers y -250 to -150 and so meets the view only along its bottom edge. It has no
    // area to show and is not drawn.
    EXPECT_EQ(QuadsDrawn(), 4u);  // the view and three entries
    // Scrolled down by 150: entry i spans 200 - 100 i .. 300 - 100 i.
    RectTransform::Of(*content).SetAnchoredPosition({0, 150});
    struct Case {
        Vec2 At;
        const char* Hit;
    };
    const Case cases[] = {
        {{0, 250}, ""},         // where Entry0 went, above the view
        {{0, 160}, ""},         // Entry1's part above the view
        {{0, 150}, "Entry1"},   // the view's top edge
        {{0, 120}, "Entry1"},
        {{0, 50}, "Entry2"},
        {{0, -150}, "Entry4"},  // the bottom edge
        {{0, -160}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(HitName(c.At), c.Hit) << c.At.y;
    // Entry0 now starts at y 200 and Entry5 ends at -200, both clear of the view. Entry4 covers
    // -200 to -100 and is half visible, so it counts among the five quads.
    EXPECT_EQ(Walked(), (Names{"View", "Entry1", "Entry2", "Entry3", "Entry4"}));
    EXPECT_EQ(QuadsDrawn(), 5u);
}

TEST_F(UiWalkerTest, TheTopmostCanvasWinsAndReorderingCanvasesIsSeenAtOnce) {
    Node* hud = Node::Create("Hud");
    auto* hudCanvas = hud->AddComponent<Canvas>();
    hudCanvas->SortingOrder = 5;
    hudCanvas->Refresh();
    // Below reaches 150 units from the centre and Above only 50, so both cover (0, 0) while (120,
    // 0) belongs to Below alone.
    UiScene::Panel(Scene.Root, "Below", {0, 0}, {300, 300});
    UiScene::Panel(hud, "Above", {0, 0}, {100, 100});
    EXPECT_EQ(HitName({0, 0}), "Above");
    EXPECT_EQ(HitName({120, 0}), "Below");
    hudCanvas->SortingOrder = -1;  // a plain field: nothing else notices the change
    EXPECT_EQ(HitName({0, 0}), "Below");
}

// The walk is kept while nothing changes; every kind of change is seen by the next
// raycast as if it walked afresh.
TEST_F(UiWalkerTest, ARaycastSeesEveryKindOfChangeSinceTheLastWalk) {
    // Change gets the button and the page behind it; At is where to aim afterwards, and Hit is the
    // name expected there.
    struct Case {
        const char* What;
        std::function<void(Node& button, Node& other)> Change;
        Vec2 At;
        const char* Hit;
    };
    // Button covers 50 units either side of the centre and Page 950. A case that moves or grows
    // the button aims at x 500, which was Page before (1200 wide reaches 600), and one that hides
    // it aims at the centre, where Page shows through.
    const Case cases[] = {
        {"moved by its layout", [](Node& b, Node&) { RectTransform::Of(b).SetAnchoredPosition({500, 0}); }, {500, 0}, "Button"},
        {"moved directly", [](Node& b, Node&) { b.SetLocalPosition(b.LocalPosition() + Vec3{500, 0, 0}); }, {500, 0}, "Button"},
        {"grown", [](Node& b, Node&) { RectTransform::Of(b).SetSizeDelta({1200, 100}); }, {500, 0}, "Button"},
        {"scaled to nothing", [](Node& b, Node&) { b.SetLocalScale({0, 0, 1}); }, {0, 0}, "Page"},
        {"deactivated", [](Node& b, Node&) { b.SetActive(false); }, {0, 0}, "Page"},
        {"image disabled", [](Node& b, Node&) { b.GetComponent<Image>()->SetEnabled(false); }, {0, 0}, "Page"},
        {"destroyed", [](Node& b, Node&) { b.Destroy(); }, {0, 0}, "Page"},
        {"sent below", [](Node& b, Node&) { b.SetAsFirstSibling(); }, {0, 0}, "Page"},
        {"moved into a hidden node",
         [](Node& b, Node& o) {
             Node* hidden = UiScene::Box(o.Parent(), "Hidden");
             hidden->SetActive(false);
             b.SetParent(hidden);
         },
         {0, 0}, "Page"},
        {"covered by a new panel", [](Node&, Node& o) { UiScene::Panel(o.Parent(), "Cover", {0, 0}); }, {0, 0}, "Cover"},
        {"lets raycasts through",
         [](Node& b, Node&) { b.AddComponent<CanvasGroup>()->BlocksRaycasts = false; }, {0, 0}, "Page"},
        {"group stops blocking later",
         [](Node& b, Node&) {
             auto* g = b.AddComponent<CanvasGroup>();
             // A walk is taken with the group already in place, so the only thing left to notice
             // is the write to its plain field.
             UiWalker::Current();
             g->BlocksRaycasts = false;
         },
         {0, 0}, "Page"},
        {"screen resized", [](Node&, Node&) { Canvas::SetScreenSize({960, 540}); }, {0, 0}, "Button"},
    };
    for (const Case& c : cases) {
        Canvas::SetScreenSize({1920, 1080});
        Node* page = UiScene::Panel(Scene.Root, "Page", {0, 0}, {1900, 1000});
        Node* button = UiScene::Panel(Scene.Root, "Button", {0, 0}, {100, 100});
        // These raycasts confirm the starting state and also leave a current walk behind, without
        // which the change below would have nothing outdated to expose.
        ASSERT_EQ(HitName({0, 0}), "Button") << c.What;
        ASSERT_EQ(HitName({500, 0}), "Page") << c.What;
        // Read after the first raycasts, so that the walk made for the new nodes is not counted.
        // Another point and a whole drawing must then leave the count alone.
        uint64_t walks = UiWalker::WalkCount();
        EXPECT_EQ(HitName({10, 10}), "Button");
        QuadsDrawn();
        EXPECT_EQ(UiWalker::WalkCount(), walks) << c.What << ": nothing changed, nothing walked";
        c.Change(*button, *page);
        EXPECT_EQ(HitName(c.At), c.Hit) << c.What;
        // Page and Button are built anew for each case, so the old ones, and a cover or hidden
        // node a case added, have to be gone before the next begins.
        for (int i = 0; i < Scene.Root->ChildCount(); ++i) Scene.Root->Child(i)->Destroy();
        World::Instance().FlushDestroyed();
    }
}

TEST_F(UiWalkerTest, AChangedUiIsWalkedOnceForItsDrawingAndItsRaycasts) {
    Node* button = UiScene::Panel(Scene.Root, "Button", {0, 0});
    RectTransform::Of(*button).SetAnchoredPosition({10, 0});
    // Read after the change and before anything looks at the UI. The difference of 1 at the end
    // means that the change itself does not walk, the first drawing does, and the two raycasts and
    // second drawing reuse it.
    uint64_t walks = UiWalker::WalkCount();
    QuadsDrawn();
    EXPECT_EQ(HitName({10, 0}), "Button");
    EXPECT_EQ(HitName({-100, 0}), "");
    QuadsDrawn();
    EXPECT_EQ(UiWalker::WalkCount() - walks, 1u);
}

}  // namespace

namespace {

// A copy of one visit with every field compared exactly, floats included: two walks of an
// unchanged scene do the same arithmetic and must agree to the last bit.
struct Seen {
    const Graphic* Target;
    int CanvasIndex;
    float Alpha;
    bool Blocks, Clipped;
    Rect Clip, Bounds;
    bool operator==(const Seen&) const = default;
};

// GoogleTest finds this by its argument's type and uses it when a comparison fails. The clip
// rectangle is compared but not printed, only whether there is one.
void PrintTo(const Seen& s, std::ostream* os) {
    *os << s.Target->GetNode()->Name() << " canvas " << s.CanvasIndex << " alpha " << s.Alpha << " blocks " << s.Blocks
        << " bounds " << s.Bounds.x << "," << s.Bounds.y << " " << s.Bounds.width << "x" << s.Bounds.height
        << (s.Clipped ? " clipped" : "");
}

// Copies the visits out, so that the list from one walk can still be compared after a later walk.
std::vector<Seen> SeenBy(const UiWalk& walk) {
    std::vector<Seen> out;
    for (const UiVisit& v : walk.Visits)
        out.push_back({v.Target, v.CanvasIndex, v.Alpha, v.BlocksRaycasts, v.Clipped, v.Clip, v.Bounds});
    return out;
}

// Whatever changed, the kept walk is the one a fresh walk of the scene gives.
TEST_F(UiWalkerTest, TheKeptWalkIsAlwaysWhatAFreshWalkFinds) {
    // Change gets the scene and the list node. The list's child 0 is the content, whose children
    // are the rows, so l.Child(0)->Child(4) is Row4.
    struct Case {
        const char* What;
        std::function<void(UiScene& scene, Node& list)> Change;
    };
    const Case cases[] = {
        {"ui scale option", [](UiScene&, Node&) { Canvas::SetUserScale(1.5f); }},
        {"window resized", [](UiScene&, Node&) { Canvas::SetScreenSize({1280, 720}); }},
        {"canvas added",
         [](UiScene&, Node&) {
             // The popup is a root of its own, not a child of the scene's canvas, so the clean-up
             // needs its second loop to remove it.
             Node* popup = Node::Create("Popup");
             popup->AddComponent<Canvas>()->SortingOrder = 3;
             UiScene::Panel(popup, "PopupPanel", {0, 0});
         }},
        {"canvas disabled", [](UiScene& s, Node&) { s.Screen->SetEnabled(false); }},
        {"list scrolled", [](UiScene&, Node& l) { RectTransform::Of(*l.Child(0)).SetAnchoredPosition({0, 250}); }},
        {"viewport moved", [](UiScene&, Node& l) { RectTransform::Of(l).SetAnchoredPosition({0, 400}); }},
        {"mask disabled", [](UiScene&, Node& l) { l.GetComponent<RectMask>()->SetEnabled(false); }},
        {"row reparented out of the list",
         [](UiScene& s, Node& l) { l.Child(0)->Child(4)->SetParent(s.Root, false); }},
        {"group faded", [](UiScene&, Node& l) { l.GetComponent<CanvasGroup>()->Alpha = 0.25f; }},
        {"group stops blocking", [](UiScene&, Node& l) { l.GetComponent<CanvasGroup>()->BlocksRaycasts = false; }},
        {"row pivot changed", [](UiScene&, Node& l) { RectTransform::Of(*l.Child(0)->Child(1)).SetPivot({0, 0}); }},
        {"row anchors stretched",
         [](UiScene&, Node& l) { RectTransform::Of(*l.Child(0)->Child(1)).SetAnchors({0, 1}, {1, 1}); }},
        {"row scaled", [](UiScene&, Node& l) { l.Child(0)->Child(2)->SetLocalScale({2, 2, 1}); }},
        {"row rotated",
         [](UiScene&, Node& l) { l.Child(0)->Child(2)->SetLocalRotation(Quat::Euler({0, 0, 30})); }},
        {"row destroyed", [](UiScene&, Node& l) { l.Child(0)->Child(0)->Destroy(); }},
    };
    for (const Case& c : cases) {
        // Earlier cases may have changed the size, the scale or the canvas's enabled state, and
        // each case must start from the same scene.
        Canvas::SetScreenSize({1920, 1080});
        Canvas::SetUserScale(1);
        Scene.Screen->SetEnabled(true);
        Node* list = UiScene::Panel(Scene.Root, "List", {0, 0}, {400, 300});
        list->AddComponent<RectMask>();
        // The group is there from the start, so the cases that fade it or stop it blocking change
        // one field and add no component.
        list->AddComponent<CanvasGroup>();
        Node* content = UiScene::Box(list, "Content", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {400, 1000}});
        // Row i spans y 150 - 100 i down to 50 - 100 i: rows 0-2 show.
        for (int i = 0; i < 10; ++i)
            UiScene::Box(content, "Row" + std::to_string(i),
                         {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -100.0f * i}, {400, 100}})->AddComponent<Image>();
        ASSERT_EQ(Walked(), (Names{"List", "Row0", "Row1", "Row2", "Row3"})) << c.What;  // Row3 touches the edge
        c.Change(Scene, *list);
        // If a change went unnoticed, this would still be the walk made by the assertion above,
        // and the comparison would fail.
        std::vector<Seen> kept = SeenBy(*UiWalker::Current());
        // Reports a change without making one, so the next Current has to walk again over exactly
        // the same scene.
        SceneChanges::Note();
        EXPECT_EQ(kept, SeenBy(*UiWalker::Current())) << c.What;
        // A row that was moved out of the list is now a child of the root and goes with this loop.
        for (int i = 0; i < Scene.Root->ChildCount(); ++i) Scene.Root->Child(i)->Destroy();
        for (int i = 0; i < World::Instance().RootCount(); ++i)
            if (World::Instance().Root(i) != Scene.Root) World::Instance().Root(i)->Destroy();
        World::Instance().FlushDestroyed();
    }
    // The user scale is static and UiScene's constructor does not set it, so it is put back here
    // for the tests that follow.
    Canvas::SetUserScale(1);
}

}  // namespace
