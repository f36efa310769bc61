#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiDrawer.h"
#include "UiTestScene.h"

using namespace uitest;

namespace {

constexpr int DragFinger = 1;

// A vertical list: a 400 x 300 viewport at the canvas centre (y -150..150), content
// anchored and pivoted at the top, 400 x `height`.
class ScrollRectTest : public testing::Test {
protected:
    UiScene Scene{{1920, 1080}};
    Node* View = nullptr;
    Node* Content = nullptr;
    ScrollRect* Scroll = nullptr;

    void Build(float height, bool inertia = false) {
        View = UiScene::Panel(Scene.Root, "View", {0, 0}, {400, 300});
        View->AddComponent<RectMask>();
        Content = UiScene::Box(View, "Content", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {400, height}});
        Scroll = View->AddComponent<ScrollRect>();
        Scroll->Content = Content;
        Scroll->Horizontal = false;
        Scroll->Inertia = inertia;
    }
    float ContentY() { return RectTransform::Of(*Content).AnchoredPosition().y; }
    void Drag(Vec2 from, Vec2 to, int steps = 4) {
        EventSystem& e = EventSystem::Instance();
        e.PointerDown(DragFinger, Scene.At(from));
        for (int i = 1; i <= steps; ++i) {
            e.PointerMove(DragFinger, Scene.At(from + (to - from) * (float(i) / steps)));
            Engine::Step(1.0f / 60);
        }
        e.PointerUp(DragFinger, Scene.At(to));
    }
};

TEST_F(ScrollRectTest, DraggingMovesTheContentWithinItsRange) {
    Build(1000);  // 700 units hidden below the view
    Drag({0, 0}, {0, 200});
    EXPECT_NEAR(ContentY(), 200, 1e-3f);
    EXPECT_NEAR(Scroll->NormalizedPosition().y, 1 - 200.0f / 700, 1e-4f);
    Drag({0, 0}, {0, 900});  // past the end: stops with the bottom at the view's bottom
    EXPECT_NEAR(ContentY(), 700, 1e-3f);
    EXPECT_NEAR(Scroll->NormalizedPosition().y, 0, 1e-4f);
    Drag({0, 0}, {0, -2000});  // back past the top
    EXPECT_NEAR(ContentY(), 0, 1e-3f);
    EXPECT_NEAR(Scroll->NormalizedPosition().y, 1, 1e-4f);
    // The horizontal axis is off: a sideways drag moves nothing.
    Drag({0, 0}, {150, 0});
    EXPECT_NEAR(RectTransform::Of(*Content).AnchoredPosition().x, 0, 1e-4f);
}

TEST_F(ScrollRectTest, ContentShorterThanTheViewStaysPinnedAtItsPivot) {
    Build(120);
    Drag({0, 0}, {0, 100});
    EXPECT_NEAR(ContentY(), 0, 1e-3f);
    Drag({0, 0}, {0, -100});
    EXPECT_NEAR(ContentY(), 0, 1e-3f);
}

TEST_F(ScrollRectTest, NormalizedPositionSetsTheContentAndNotifiesListeners) {
    Build(1000);
    std::vector<float> seen;
    Scroll->AddListener([&seen](Vec2 n) { seen.push_back(n.y); });
    Scroll->SetNormalizedPosition({0, 0.5f});
    EXPECT_NEAR(ContentY(), 350, 1e-3f);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen[0], 0.5f, 1e-4f);
    Scroll->SetNormalizedPosition({0, 0.5f});  // no move, no call
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(ScrollRectTest, ShrinkingContentIsClampedBackAtTheNextFrame) {
    Build(1000);
    Scroll->SetNormalizedPosition({0, 0});
    EXPECT_NEAR(ContentY(), 700, 1e-3f);
    RectTransform::Of(*Content).SetSizeDelta({400, 500});  // entries removed
    Engine::Step(1.0f / 60);
    EXPECT_NEAR(ContentY(), 200, 1e-3f);
}

TEST_F(ScrollRectTest, AFlingGlidesOnSlowsDownAndStopsAtTheEnd) {
    Build(5000, true);
    Drag({0, -100}, {0, 100}, 2);  // 100 units a frame
    float released = ContentY();
    Engine::Step(1.0f / 60);
    float afterOne = ContentY();
    EXPECT_GT(afterOne, released);
    Engine::Run(30);
    float later = ContentY();
    Engine::Step(1.0f / 60);
    EXPECT_LT(ContentY() - later, afterOne - released);  // slower than just after release
    Engine::Run(600);
    EXPECT_NEAR(Scroll->Velocity().y, 0, 1e-4f);
    // A press stops a glide at once.
    Scroll->SetNormalizedPosition({0, 1});
    Drag({0, -100}, {0, 100}, 2);
    EventSystem::Instance().PointerDown(DragFinger, Scene.At({0, 0}));
    EXPECT_EQ(Scroll->Velocity().y, 0);
    EventSystem::Instance().PointerCancel(DragFinger);
}

TEST_F(ScrollRectTest, MaskedContentIsClippedAndCulledWhenDrawn) {
    Build(1000);
    // Entries hang from the content's top edge (the view's top, y 150).
    UiScene::Box(Content, "Visible", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -50}, {400, 100}})->AddComponent<Image>();
    UiScene::Box(Content, "Below", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -600}, {400, 100}})->AddComponent<Image>();
    DrawList list;
    list.TargetWidth = 1920;
    list.TargetHeight = 1080;
    UiDrawer::Draw(list);
    // The view's own image (unclipped) and the visible entry; the one below is culled.
    ASSERT_EQ(list.Quads.size(), 2u);
    EXPECT_EQ(list.Quads[0].Clip, -1);
    ASSERT_GE(list.Quads[1].Clip, 0);
    const ClipRect& clip = list.Clips[list.Quads[1].Clip];
    EXPECT_EQ(clip, (ClipRect{960 - 200, 540 - 150, 400, 300}));  // target pixels, top-left origin
}

}  // namespace
