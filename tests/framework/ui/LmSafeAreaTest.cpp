/*
 * Checks that a panel is fitted to the screen's safe area when it starts, with position, size and
 * scale corrected for the canvas, and that it ignores later changes. The safe area comes from a
 * replaceable source function, which has to be set before the frame in which the panel starts.
 * With no source set, the whole screen is the safe area.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "framework/ui/LmSafeArea.h"
#include "framework/ui/UiFixture.h"

using namespace uitest;
using engine::Node;

namespace {

class LmSafeAreaTest : public UiFixture {};

TEST_F(LmSafeAreaTest, FitsThePanelToTheSafeAreaOnceAtStart) {
    struct Case {
        engine::Vec2 Screen;
        engine::Rect Safe;
        engine::Vec2 Position, Size;
        float Scale;
    };
    // Canvas scale 10/9, canvas 1440 x 1080, UI scale 4/3 on 1600 x 1200; all 1 on 2400 x 1080.
    const Case cases[] = {
        {{1600, 1200}, {80, 0, 1520, 1200}, {36, 0}, {1824, 1440}, 0.75f},
        {{2400, 1080}, {100, 30, 2200, 1050}, {0, 15}, {2200, 1050}, 1},
        {{2400, 1080}, {0, 0, 2400, 1080}, {0, 0}, {2400, 1080}, 1},
    };
    for (const Case& c : cases) {
        // The fit happens once per component, so each row starts a new engine and repeats the
        // fixture's setup, which the reset has undone.
        engine::Engine::ResetForTests();
        SetUp();
        engine::ui::Canvas::SetScreenSize(c.Screen);
        LmSafeArea::SetSafeAreaSource([safe = c.Safe] { return safe; });
        LmCanvas* canvas = MakeCanvas();
        ASSERT_NE(canvas, nullptr);
        Node* panel = Node::Create("Safe", canvas->BaseLayer.Get());
        auto* area = panel->AddComponent<LmSafeArea>();
        // The panel's start, and with it the fit, runs in this frame.
        Frame();
        auto& rt = engine::ui::RectTransform::Of(*panel);
        std::string at = std::to_string(c.Screen.x) + " x " + std::to_string(c.Screen.y);
        EXPECT_EQ(rt.AnchorMin(), engine::Vec2(0.5f, 0.5f)) << at;
        EXPECT_EQ(rt.AnchorMax(), engine::Vec2(0.5f, 0.5f)) << at;
        EXPECT_NEAR(rt.AnchoredPosition().x, c.Position.x, 0.01f) << at;
        EXPECT_NEAR(rt.AnchoredPosition().y, c.Position.y, 0.01f) << at;
        EXPECT_NEAR(rt.Size().x, c.Size.x, 0.05f) << at;
        EXPECT_NEAR(rt.Size().y, c.Size.y, 0.05f) << at;
        EXPECT_NEAR(panel->LocalScale().x, c.Scale, 1e-5f) << at;
        EXPECT_EQ(area->LastSafeArea(), c.Safe) << at;

        // Fitted once: a later change of the safe area is not followed.
        LmSafeArea::SetSafeAreaSource([] { return engine::Rect{0, 0, 10, 10}; });
        Frames(2);
        EXPECT_NEAR(rt.Size().x, c.Size.x, 0.05f) << at;
    }
}

TEST_F(LmSafeAreaTest, WithoutASourceTheSafeAreaIsTheWholeScreen) {
    engine::ui::Canvas::SetScreenSize({1280, 720});
    // Asked directly, without a panel. It depends on no source being left over from the test
    // before.
    EXPECT_EQ(LmSafeArea::ScreenSafeArea(), (engine::Rect{0, 0, 1280, 720}));
}

}  // namespace
