/*
 * Checks how a canvas scales to the screen and where anchored rectangles then land in screen
 * pixels. The tests build a UiScene for a screen size and match value, place nodes by layout or
 * from a template, and compare their ScreenRect with numbers worked out by hand. Screen rectangles
 * are measured from the bottom-left corner with y upwards. Screen size and user scale are set
 * through static Canvas calls that also reach canvases already open, and a test that needs a
 * second scene resets the World before building it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "UiTestScene.h"

using namespace uitest;

namespace {

struct ScreenCase {
    Vec2 Screen;
    float Match;
    float Scale;   // expected scale factor
    Vec2 Canvas;   // expected canvas size in canvas units
};

// Expected values are measured against a 1920 x 1080 reference. Match 0 takes the width ratio, 1
// the height ratio, and 0.5 their geometric mean: for 2400 x 1080 that is sqrt(1.25 * 1), about
// 1.118. The canvas size is the screen size divided by the scale, as in 1080 / 1.25 = 864.
const ScreenCase Screens[] = {
    {{1920, 1080}, 0, 1, {1920, 1080}},
    {{1280, 720}, 0.5f, 2.0f / 3.0f, {1920, 1080}},
    {{2400, 1080}, 1, 1, {2400, 1080}},                 // wider phone, matched on height
    {{2400, 1080}, 0, 1.25f, {1920, 864}},              // same phone matched on width
    {{2400, 1080}, 0.5f, std::sqrt(1.25f), {2400 / std::sqrt(1.25f), 1080 / std::sqrt(1.25f)}},
    {{1600, 1200}, 1, 1200.0f / 1080.0f, {1440, 1080}},
};

TEST(CanvasScalerTest, ScaleFactorCanvasSizeAndNodeScaleFollowTheScreenAndMatch) {
    for (const ScreenCase& c : Screens) {
        std::string what = std::to_string(int(c.Screen.x)) + "x" + std::to_string(int(c.Screen.y)) + " m" +
                           std::to_string(c.Match);
        World::Instance().Reset();
        UiScene scene(c.Screen, c.Match);
        EXPECT_NEAR(scene.Screen->ScaleFactor(), c.Scale, 1e-4f) << what;
        // The root node carries the factor as its own scale, which is how children laid out in
        // canvas units come out in pixels.
        EXPECT_NEAR(scene.Root->LocalScale().x, c.Scale, 1e-4f) << what;
        EXPECT_NEAR(scene.Screen->Size().x, c.Canvas.x, 1e-2f) << what;
        EXPECT_NEAR(scene.Screen->Size().y, c.Canvas.y, 1e-2f) << what;
        // The canvas covers the screen exactly.
        ExpectRect(scene.Screen->Rect().ScreenRect(), {0, 0, c.Screen.x, c.Screen.y}, what);
    }
}

TEST(CanvasScalerTest, UiScaleIsTheLargerReferenceToCanvasRatio) {
    UiScene wide({2400, 1080}, 1);
    // The canvas is 2400 x 1080 here, so the ratios are 1920 / 2400 = 0.8 and 1080 / 1080 = 1, and
    // the larger is 1.
    EXPECT_NEAR(wide.Screen->UiScale(), 1.0f, 1e-5f);
    World::Instance().Reset();
    UiScene narrow({1600, 1200}, 1);
    // A canvas of 1440 x 1080 gives 1.333 for the width and 1 for the height, so this time the
    // width decides.
    EXPECT_NEAR(narrow.Screen->UiScale(), 1920.0f / 1440.0f, 1e-4f);
}

TEST(CanvasScalerTest, ThePlayersUiScaleEnlargesEveryCanvasAndShrinksItsRectangle) {
    UiScene scene({1280, 720}, 0.5f);
    Node* corner = UiScene::Box(scene.Root, "Corner", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100}});
    Canvas::SetUserScale(1.5f);  // applied at once to the canvases already open
    // The screen gives 2/3 and the player's 1.5 multiplies it to 1, so the canvas shrinks from
    // 1920 x 1080 to 1280 x 720 units.
    EXPECT_NEAR(scene.Screen->ScaleFactor(), 1.0f, 1e-4f);
    EXPECT_NEAR(scene.Screen->Size().x, 1280, 1e-2f);
    // The canvas still covers the screen, and a corner-anchored box is 100 px, flush with it.
    ExpectRect(scene.Screen->Rect().ScreenRect(), {0, 0, 1280, 720}, "1.5");
    ExpectRect(RectTransform::Of(*corner).ScreenRect(), {1180, 620, 100, 100}, "corner");
    Canvas::SetUserScale(0.75f);
    // 2/3 * 0.75 = 0.5, so the box of 100 units covers 50 pixels and still touches the corner:
    // 1280 - 50 = 1230 and 720 - 50 = 670.
    EXPECT_NEAR(scene.Screen->ScaleFactor(), 0.5f, 1e-4f);
    ExpectRect(RectTransform::Of(*corner).ScreenRect(), {1230, 670, 50, 50}, "corner at 0.75");
    // NaN compares false with everything, so an ordinary range check can let it through. It has to
    // end at the minimum, while too large a value ends at the maximum.
    Canvas::SetUserScale(std::nanf(""));
    EXPECT_EQ(Canvas::UserScale(), Canvas::MinUserScale);
    Canvas::SetUserScale(9);
    EXPECT_EQ(Canvas::UserScale(), Canvas::MaxUserScale);
}

TEST(CanvasScalerTest, ScreenAndCanvasConversionsAreInverse) {
    UiScene scene({1280, 720}, 0.5f);
    // Canvas coordinates have their origin in the middle, so the screen's bottom-left corner is
    // minus half the 1920 x 1080 canvas.
    Vec2 c = scene.Screen->ScreenToCanvas({0, 0});
    EXPECT_NEAR(c.x, -960, 1e-2f);
    EXPECT_NEAR(c.y, -540, 1e-2f);
    Vec2 back = scene.Screen->CanvasToScreen({123, -45});
    Vec2 again = scene.Screen->ScreenToCanvas(back);
    EXPECT_NEAR(again.x, 123, 1e-3f);
    EXPECT_NEAR(again.y, -45, 1e-3f);
}

// Layouts whose expected rectangle (canvas units from the canvas's bottom-left corner)
// is written as a function of the canvas size, checked on several screens.
struct LayoutCase {
    const char* Name;
    // In order: lower anchor, upper anchor, pivot, anchored position, and the size added to the
    // span between the anchors.
    Layout L;
    std::function<Rect(float cw, float ch)> Expected;
};

TEST(RectTransformTest, AnchorsPivotAndStretchPlaceRectanglesOnEveryScreen) {
    // With anchors apart, the size is the span plus the given size: the margins case is cw - 40
    // wide and starts at 20. The last case spans cw / 2, loses 10, and its left pivot puts its
    // left edge 5 past the middle.
    const LayoutCase cases[] = {
        {"centred", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {200, 100}},
         [](float cw, float ch) { return Rect{cw / 2 + 100 - 100, ch / 2 + 50 - 50, 200, 100}; }},
        {"top-right corner", {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {300, 60}},
         [](float cw, float ch) { return Rect{cw - 10 - 300, ch - 20 - 60, 300, 60}; }},
        {"bottom-left, pivot centre", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {40, 30}, {80, 60}},
         [](float, float) { return Rect{0, 0, 80, 60}; }},
        {"stretched with margins", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}},
         [](float cw, float ch) { return Rect{20, 20, cw - 40, ch - 40}; }},
        {"bottom bar", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 80}},
         [](float cw, float) { return Rect{0, 10, cw, 80}; }},
        {"right half, pivot left", {{0.5f, 0}, {1, 1}, {0, 0.5f}, {5, 0}, {-10, 0}},
         [](float cw, float ch) { return Rect{cw / 2 + 5, 0, cw / 2 - 10, ch}; }},
    };
    // Three different scales: 1, 2/3 and about 1.118. The last one also has a canvas that is not
    // 1920 x 1080, so a layout that assumed the reference size would fail.
    const ScreenCase screens[] = {Screens[0], Screens[1], Screens[4]};
    for (const ScreenCase& s : screens) {
        World::Instance().Reset();
        UiScene scene(s.Screen, s.Match);
        for (const LayoutCase& c : cases) {
            Node* n = UiScene::Box(scene.Root, c.Name, c.L);
            Rect e = c.Expected(s.Canvas.x, s.Canvas.y);
            Rect screen{e.x * s.Scale, e.y * s.Scale, e.width * s.Scale, e.height * s.Scale};
            ExpectRect(RectTransform::Of(*n).ScreenRect(), screen, std::string(c.Name) + " on " +
                                                                      std::to_string(int(s.Screen.x)));
        }
    }
}

TEST(RectTransformTest, NestedRectanglesFollowAParentThatResizesWithTheScreen) {
    UiScene scene({1920, 1080}, 1);  // matched on height: the wider screen keeps scale 1
    Node* bar = UiScene::Box(scene.Root, "Bar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}});
    Node* icon = UiScene::Box(bar, "Icon", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {50, 50}});
    // The bar fills the top 100 units, so its middle is at 1080 - 50 = 1030. The icon's right edge
    // is 10 in from the bar's, putting its left at 1920 - 60 and its bottom at 1030 - 25 = 1080 -
    // 75.
    ExpectRect(RectTransform::Of(*icon).ScreenRect(), {1920 - 60, 1080 - 75, 50, 50}, "before");
    Canvas::SetScreenSize({2400, 1080});
    ExpectRect(RectTransform::Of(*icon).ScreenRect(), {2400 - 60, 1080 - 75, 50, 50}, "after");
    EXPECT_EQ(RectTransform::Of(*icon).AnchoredPosition(), (Vec2{-10, 0}));
}

TEST(RectTransformTest, DirectMovesBecomeAnchoredPositionsAndSurviveAResize) {
    UiScene scene({1920, 1080}, 1);
    Node* tip = UiScene::Box(scene.Root, "Tip", {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 40}});
    // A tween moves the node itself, as tweens of local position do.
    Vec3 p = tip->LocalPosition();
    tip->SetLocalPosition({p.x - 5, p.y + 20, p.z});
    // The move of {-5, 20} is added to {-10, -20}. It has to be read back into the anchored
    // position, or the next layout would put the node back where it was.
    EXPECT_EQ(RectTransform::Of(*tip).AnchoredPosition(), (Vec2{-15, 0}));
    Canvas::SetScreenSize({2400, 1080});
    ExpectRect(RectTransform::Of(*tip).ScreenRect(), {2400 - 15 - 100, 1080 - 40, 100, 40}, "resized");
}

TEST(RectTransformTest, ScaleAndRotationOfTheNodeApplyAroundThePivot) {
    UiScene scene({1920, 1080});
    Node* n = UiScene::Box(scene.Root, "N", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}});
    n->SetLocalScale({2, 2, 1});
    // The pivot is the bottom-left corner and sits at the screen's centre, so doubling the scale
    // grows the box up and to the right while that corner stays put.
    ExpectRect(RectTransform::Of(*n).ScreenRect(), {960, 540, 200, 100}, "scaled");
    n->SetLocalScale({1, 1, 1});
    n->SetLocalEulerAngles({0, 0, 90});  // counter-clockwise on screen
    ExpectRect(RectTransform::Of(*n).ScreenRect(), {960 - 50, 540, 50, 100}, "rotated");
    // After the turn the box covers x 910 to 960 and y 540 to 640. This point is inside only when
    // rotated, while the next one lies inside the unrotated box and must now miss.
    EXPECT_TRUE(RectTransform::Of(*n).ContainsScreenPoint({940, 600}));
    EXPECT_FALSE(RectTransform::Of(*n).ContainsScreenPoint({1000, 560}));
}

TEST(RectTransformTest, TemplateRectKeyLaysOutTheCopy) {
    UiScene scene({1920, 1080});
    auto tpl = Template::Parse(R"({
      "rect": {"anchor": [0.5, 0.5], "sizeDelta": [400, 200]},
      "children": [
        {"name": "Close", "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                                  "anchoredPosition": [-8, -8], "sizeDelta": [40, 40]}},
        {"name": "Body", "position": [0, -10, 0], "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                           "sizeDelta": [-20, -40]}}
      ]})", "PopupTest.prefab");
    ASSERT_TRUE(tpl);
    Node* copy = tpl->Instantiate(scene.Root);
    // The root is 400 x 200 around {960, 540}, so its top-right corner is {1160, 640}. An inset of
    // 8 plus a size of 40 gives the 48.
    ExpectRect(RectTransform::Of(*copy->Find("Close")).ScreenRect(), {960 + 200 - 48, 540 + 100 - 48, 40, 40}, "close");
    // Without an anchored position, the node's position is taken as one.
    ExpectRect(RectTransform::Of(*copy->Find("Body")).ScreenRect(), {960 - 190, 540 - 80 - 10, 380, 160}, "body");
}

TEST(RectTransformTest, TemplateRectKeyRejectsUnknownKeysAndBadValues) {
    // No UiScene is built in this test, so the registration is called directly, before anything is
    // parsed.
    UiSetup::RegisterAll();
    EXPECT_FALSE(Template::Parse(R"({"children": [{"name": "A", "rect": {"size": [1, 2]}}]})", "Bad1.prefab"));
    EXPECT_EQ(Log::CountContaining("root.children[0].rect: unknown key 'size'"), 1);
    EXPECT_FALSE(Template::Parse(R"({"rect": {"pivot": [1]}})", "Bad2.prefab"));
    EXPECT_EQ(Log::CountContaining("Bad2.prefab: at root.rect: pivot"), 1);
    // "anchor" sets both anchors at once, so giving it together with "anchorMin" is rejected even
    // though each value is valid by itself.
    EXPECT_FALSE(Template::Parse(R"({"rect": {"anchor": [0, 0], "anchorMin": [0, 0]}})", "Bad3.prefab"));
}

}  // namespace
