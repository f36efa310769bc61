// The UI manager over the shipped canvas: opening, the popup stack, the block layer, the
// tips bar, closing, and the two failures it must survive (a template that does not load,
// a popup destroyed while it fades).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiAutomation.h"
#include "framework/events/LmEventMgr.h"
#include "framework/ui/UiFixture.h"

using namespace uitest;
using engine::Node;

namespace {

class LmUiMgrTest : public UiFixture {
protected:
    static std::vector<std::string> Keys() { return Ui().PopupKeys(); }
    // A press and release at the same point with no frame between them, which counts as a click on
    // whatever lies on top there.
    static void TapScreen(engine::Vec2 at) {
        engine::ui::EventSystem::Instance().PointerDown(7, at);
        engine::ui::EventSystem::Instance().PointerUp(7, at);
    }
};

TEST_F(LmUiMgrTest, CanvasFilesItsSevenLayersInDrawingOrderAndOpensTheBootPage) {
    LmCanvas* canvas = MakeCanvas(PagePath);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(Ui().Canvas(), canvas);
    const LmEUiLayer order[] = {LmEUiLayer::Base,  LmEUiLayer::UI,    LmEUiLayer::Page, LmEUiLayer::PageUi,
                                LmEUiLayer::Popup, LmEUiLayer::Guide, LmEUiLayer::Anim};
    Node* root = canvas->GetNode();
    // Child order is drawing order, so a layer's index among the children decides what covers
    // what.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(canvas->Layer(order[i]), root->Child(i)) << "layer " << i;
    EXPECT_EQ(root->Child(7), canvas->BlockLayer.Get()) << "the block layer lies above every layer";

    // The boot page was asked for in Start: filed, loading, holding the block layer.
    EXPECT_EQ(Ui().GetUI(PagePath), nullptr);
    // The manager files screens under their bare name, not under the path used to open them.
    EXPECT_EQ(Ui().Dump()["loading"], nlohmann::json::array({"PageUiTest"}));
    // Each load takes one hold on the block layer, so no taps get through until the screen has
    // arrived.
    EXPECT_EQ(Ui().BlockCount(), 1);
    EXPECT_TRUE(canvas->BlockLayer->ActiveSelf());
    Frame();
    Node* page = Ui().GetUI(PagePath);
    ASSERT_NE(page, nullptr);
    // A boot page goes to the base layer, not to the page layer.
    EXPECT_EQ(page->Parent(), canvas->BaseLayer.Get());
    EXPECT_EQ(page->Name(), "PageUiTest(Clone)");
    EXPECT_EQ(Ui().BlockCount(), 0);
    EXPECT_FALSE(canvas->BlockLayer->ActiveSelf());
}

TEST_F(LmUiMgrTest, ATemplateThatFailsToLoadLeavesNeitherItsKeyNorAHold) {
    // The shipped canvas opens the boot page, which does not exist yet.
    LmCanvas* canvas = MakeCanvas(LmCanvas::DefaultBootPage);
    ASSERT_NE(canvas, nullptr);
    // Even a load that is going to fail holds the block layer until its result comes in on the
    // next frame.
    EXPECT_EQ(Ui().BlockCount(), 1);
    Frame();
    EXPECT_EQ(engine::Log::CountContaining("PageLoad.prefab"), 1);
    EXPECT_EQ(Ui().BlockCount(), 0);
    EXPECT_FALSE(canvas->BlockLayer->ActiveSelf());
    EXPECT_TRUE(Ui().Dump()["loading"].empty());

    // The key is free: asking again really tries again, and its callback never comes; the
    // failure callback of the request that tried comes once, the ignored double's never.
    bool called = false;
    int failed = 0, doubleFailed = 0;
    Ui().AddUI(Missing, LmEUiLayer::Popup, [&](Node*) { called = true; }, [&] { ++failed; });
    // Asks for the same key while the first request is still loading. The manager ignores it
    // altogether, so not even its failure callback may run.
    Ui().AddUI(Missing, LmEUiLayer::Popup, nullptr, [&] { ++doubleFailed; });
    Frames(2);
    int retried = 0;
    // Sent after the failure has been handled. If the failed key were still filed, this would be
    // ignored like the double and retried would stay 0.
    Ui().AddUI(Missing, LmEUiLayer::Popup, nullptr, [&] { ++retried; });
    Frames(2);
    // The store remembers the broken template, so the second try fails without a word.
    EXPECT_EQ(engine::Log::CountContaining("NoSuchPage.prefab"), 1);
    EXPECT_EQ(retried, 1) << "the key was free again: the third request tried and failed";
    EXPECT_FALSE(called);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(doubleFailed, 0);
    EXPECT_EQ(Ui().BlockCount(), 0);
}

TEST_F(LmUiMgrTest, WithoutACanvasAScreenFailsAtOnce) {
    int failed = 0;
    Ui().AddUI(PagePath, LmEUiLayer::Base, nullptr, [&] { ++failed; });
    // The callback has run before AddUI returns: with no canvas there is nothing to load into, and
    // no frame is needed.
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(Ui().GetUI(PagePath), nullptr);
}

TEST_F(LmUiMgrTest, OpeningTwiceBeforeTheLoadEndsMakesOnePageAndCallsBackOnce) {
    LmCanvas* canvas = MakeCanvas();
    int first = 0, second = 0;
    Node* delivered = nullptr;
    Ui().AddUI(PagePath, LmEUiLayer::Base, [&](Node* n) { ++first, delivered = n; });
    Ui().AddUI(PagePath, LmEUiLayer::Base, [&](Node*) { ++second; });
    // A hold taken by the ignored request would never be released, as no load of its own would
    // end, and the block layer would stay up for good.
    EXPECT_EQ(Ui().BlockCount(), 1) << "the ignored request takes no hold";
    Frames(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(canvas->BaseLayer->ChildCount(), 1);
    EXPECT_EQ(delivered, Ui().GetUI(PagePath));
    Ui().AddUI(PagePath, LmEUiLayer::Base, [&](Node*) { ++second; });
    Frames(3);
    EXPECT_EQ(second, 0) << "an open page is not opened again";

    // The page's own close button destroys it; "UIDestroy" frees the key for a new copy.
    ASSERT_FALSE(engine::ui::UiAutomation::Tap("BaseLayer/PageUiTest(Clone)/BtnClose"));
    // Gives the destruction a frame to complete, so that the page's "UIDestroy" has freed the key
    // before it is asked for again.
    Frame();
    EXPECT_EQ(Ui().GetUI(PagePath), nullptr);
    EXPECT_EQ(canvas->BaseLayer->ChildCount(), 0);
    Ui().AddUI(PagePath, LmEUiLayer::Base, [&](Node*) { ++second; });
    Frames(2);
    EXPECT_EQ(second, 1);
    EXPECT_NE(Ui().GetUI(PagePath), nullptr);
}

TEST_F(LmUiMgrTest, OnlyTheNewestNonOverlayPopupShowsAndClosingItShowsTheOneBelow) {
    MakeCanvas();
    Open(PagePath, LmEUiLayer::Base);
    Open(PopupA, LmEUiLayer::Popup);
    EXPECT_FLOAT_EQ(Alpha(PopupA), 1);
    Open(PopupB, LmEUiLayer::Popup);
    EXPECT_FLOAT_EQ(Alpha(PopupA), 0) << "faded out under B";
    EXPECT_NE(Ui().GetUI(PopupA), nullptr) << "but alive";
    EXPECT_FLOAT_EQ(Alpha(PopupB), 1);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"PopupUiTestA", "PopupUiTestB"}));

    // A stray "UIDestroy" for a popup that is not going away changes nothing.
    LmEventMgr::Instance().Emit("UIDestroy", LmEventArgs{std::string("PopupUiTestB")});
    EXPECT_EQ(Keys().size(), 2u);

    PopupAt(PopupB)->OnClickBtnClose();
    // Two fades run one after the other here, hence 30 frames where a single fade is given 20
    // elsewhere.
    Frames(30);  // B's fade out, then A's fade in
    EXPECT_EQ(Ui().GetUI(PopupB), nullptr);
    EXPECT_FLOAT_EQ(Alpha(PopupA), 1) << "A fades back in";
    EXPECT_EQ(Keys(), std::vector<std::string>{"PopupUiTestA"});

    Open(Overlay, LmEUiLayer::Popup);
    EXPECT_FLOAT_EQ(Alpha(PopupA), 1) << "an overlay leaves A visible";
    EXPECT_EQ(Keys(), (std::vector<std::string>{"PopupUiTestA", "PopupUiTestOverlay"}));
    PopupAt(Overlay)->OnClickBtnClose();
    // Looks at every frame, because a replayed fade would also end at full opacity and could not
    // be seen from the final state.
    for (int i = 0; i < 20; ++i) {
        Frame();
        EXPECT_FALSE(PopupAt(PopupA)->IsFading()) << "closing an overlay does not replay A's fade, frame " << i;
    }
    EXPECT_EQ(Ui().GetUI(Overlay), nullptr);
    EXPECT_EQ(Keys(), std::vector<std::string>{"PopupUiTestA"});
    EXPECT_EQ(Ui().BlockCount(), 0);
}

TEST_F(LmUiMgrTest, WhileAFadeRunsAnotherFadeOfThatPopupIsDropped) {
    MakeCanvas();
    Ui().AddUI(PopupA, LmEUiLayer::Popup);
    Frames(3);  // arrived, started, one frame into its 0.2 s open fade
    LmPopup* popup = PopupAt(PopupA);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->IsFading());
    // The load's hold is already released; the one left belongs to the open fade.
    EXPECT_EQ(Ui().BlockCount(), 1);
    // Three requests made during the fade: a close on the popup, a close through the manager and
    // another open. Each must be dropped without taking a hold, or the count would no longer
    // return to zero.
    popup->PlayCloseAnim(true);
    Ui().RemoveUI(PopupA, true);
    popup->PlayOpenAnim();
    EXPECT_EQ(Ui().BlockCount(), 1) << "none of them took a hold";
    Frames(20);
    // Comparing the pointer shows that this is the same popup, not one that closed and was opened
    // again.
    ASSERT_EQ(PopupAt(PopupA), popup) << "the close asked for during the open fade was dropped";
    EXPECT_FLOAT_EQ(Alpha(PopupA), 1);
    EXPECT_EQ(Ui().BlockCount(), 0);
}

TEST_F(LmUiMgrTest, BlockLayerFollowsItsHoldCountAndSwallowsTaps) {
    LmCanvas* canvas = MakeCanvas();
    Node* layer = canvas->BlockLayer.Get();
    Open(PagePath, LmEUiLayer::Base);
    EXPECT_FALSE(layer->ActiveSelf());
    // Holds are counted, so independent users can overlap without one of them hiding the layer
    // from under another.
    Ui().ShowBlockLayer();  // say an ad loading
    Ui().ShowBlockLayer();  // and a popup fading
    EXPECT_TRUE(layer->ActiveSelf());

    // The tap reports no error even though the block layer receives it, so the proof is that the
    // page survives and a warning is logged.
    ASSERT_FALSE(engine::ui::UiAutomation::Tap("BaseLayer/PageUiTest(Clone)/BtnClose"));
    Frame();
    EXPECT_NE(Ui().GetUI(PagePath), nullptr) << "the tap went to the block layer";
    EXPECT_EQ(engine::Log::CountContaining(LmCanvas::BlockTapWarning), 1);

    Ui().HideBlockLayer();
    EXPECT_TRUE(layer->ActiveSelf()) << "one hold is still out";
    Ui().HideBlockLayer();
    EXPECT_FALSE(layer->ActiveSelf());
    Ui().HideBlockLayer();
    // An extra hide leaves a debt that the next show only pays off. The layer comes up when the
    // count rises above zero: from -1 the first show reaches 0 and the second reaches 1.
    EXPECT_EQ(Ui().BlockCount(), -1) << "not clamped";
    Ui().ShowBlockLayer();
    EXPECT_EQ(Ui().BlockCount(), 0);
    EXPECT_FALSE(layer->ActiveSelf()) << "the next single hold does not show the layer";
    Ui().ShowBlockLayer();
    EXPECT_TRUE(layer->ActiveSelf());
}

TEST_F(LmUiMgrTest, APopupFadingFromHalfOpacityOpensInATenthOfASecondWhilePaused) {
    MakeCanvas();
    // Scaled time stands still from here on, so any progress of the fade shows that it runs on
    // unscaled time.
    engine::Time::SetTimeScale(0);
    Ui().AddUI(PopupA, LmEUiLayer::Popup);
    Frame(0.01f);  // the node arrives; its start (and fade) comes with the next frame
    LmPopup* popup = PopupAt(PopupA);
    ASSERT_NE(popup, nullptr);
    // Set between arrival and start, so the fade begins at half opacity. It then needs only the
    // remaining half of its 0.2 s, which is 0.1 s.
    popup->Group()->Alpha = 0.5f;
    // Nine frames of 0.01 s stop just short of that 0.1 s, and the two after them go just past it.
    Frames(9, 0.01f);
    EXPECT_TRUE(popup->IsFading()) << "0.09 s in";
    EXPECT_GT(popup->Group()->Alpha, 0.5f);
    EXPECT_LT(popup->Group()->Alpha, 1.0f);
    Frames(2, 0.01f);
    EXPECT_FALSE(popup->IsFading()) << "0.11 s in";
    EXPECT_FLOAT_EQ(popup->Group()->Alpha, 1);
    EXPECT_EQ(Ui().BlockCount(), 0);
}

TEST_F(LmUiMgrTest, UiScaleIsTheLargerRatioOfReferenceToCanvas) {
    LmCanvas* canvas = MakeCanvas();
    // The match that gives a scale factor of exactly 1 on 1600 x 1200.
    float w = std::log2(1600.0f / 1920), h = std::log2(1200.0f / 1080);
    // A match m gives the scale 2^(w(1 - m) + h m), which is 1 when m = w / (w - h), about 0.63
    // for this screen. The canvas is then 1600 x 1200 and the UI scale is the larger of 1920 /
    // 1600 = 1.2 and 1080 / 1200 = 0.9.
    struct Case {
        engine::Vec2 Screen;
        float Match;
        engine::Vec2 CanvasSize;
        float CanvasScale, UiScale;
    };
    const Case cases[] = {
        {{2400, 1080}, 1, {2400, 1080}, 1, 1.0f},
        {{1600, 1200}, w / (w - h), {1600, 1200}, 1, 1.2f},
        {{1600, 1200}, 1, {1440, 1080}, 1200.0f / 1080, 4.0f / 3},
        {{1280, 720}, 1, {1920, 1080}, 720.0f / 1080, 1.0f},
    };
    for (const Case& c : cases) {
        // The match is set before the screen size, so both are in place when the getters are
        // called; no frame is run in between.
        canvas->Scaler->MatchWidthOrHeight = c.Match;
        engine::ui::Canvas::SetScreenSize(c.Screen);
        EXPECT_NEAR(Ui().GetCanvasSize().x, c.CanvasSize.x, 0.05f) << c.Screen.x << "x" << c.Screen.y;
        EXPECT_NEAR(Ui().GetCanvasSize().y, c.CanvasSize.y, 0.05f) << c.Screen.x << "x" << c.Screen.y;
        EXPECT_NEAR(Ui().GetCanvasScale(), c.CanvasScale, 1e-4f) << c.Screen.x << "x" << c.Screen.y;
        EXPECT_NEAR(Ui().GetUiScale(), c.UiScale, 1e-4f) << c.Screen.x << "x" << c.Screen.y;
    }
}

TEST_F(LmUiMgrTest, TipsBarRisesStaysAndLeavesOnUnscaledTimeAndANewMessageRestartsIt) {
    LmCanvas* canvas = MakeCanvas();
    LmTipsBar* bar = canvas->TipsBar.Get();
    ASSERT_NE(bar, nullptr);
    Node* node = bar->GetNode();
    // The resting height, against which every later position is measured. The bar moves 20 units
    // up as it appears and another 20 as it leaves.
    const float y0 = bar->OriginalY();
    EXPECT_NEAR(y0, 340, 1e-3f) << "the template's place";
    auto y = [node] { return node->LocalPosition().y; };
    auto alpha = [bar] { return bar->CanvasGroup->Alpha; };

    // Frozen for the rest of the test, so the bar must move on unscaled time alone; the last check
    // confirms that scaled time did not advance.
    engine::Time::SetTimeScale(0);
    Ui().ShowTipsBar("金币不足", 2);
    EXPECT_EQ(bar->Text->GetText(), "金币不足");
    EXPECT_FLOAT_EQ(alpha(), 0);
    // Just past the 0.2 s rise, so the bar is at its holding place and fully opaque.
    Seconds(0.25);
    EXPECT_NEAR(y(), y0 + 20, 1e-3f);
    EXPECT_FLOAT_EQ(alpha(), 1);
    EXPECT_EQ(Ui().Dump()["tips"], "金币不足");
    Seconds(1.9);  // 2.15 s: still showing
    EXPECT_NEAR(y(), y0 + 20, 1e-3f);
    EXPECT_FLOAT_EQ(alpha(), 1);
    Seconds(0.35);  // 2.5 s: 0.2 in, 2 held, 0.2 out
    EXPECT_NEAR(y(), y0 + 40, 1e-3f);
    EXPECT_FLOAT_EQ(alpha(), 0);
    EXPECT_FALSE(bar->IsShowing());
    EXPECT_EQ(Ui().Dump()["tips"], "");

    Ui().ShowTipsBar("first", 2);
    Seconds(0.25);
    // Interrupts the first message while it is held. The sequence must begin again from its first
    // step and not merely swap the text.
    Ui().ShowTipsBar("second", 2);
    EXPECT_EQ(bar->Text->GetText(), "second");
    EXPECT_NEAR(y(), y0, 1e-3f) << "back at the start at once";
    EXPECT_FLOAT_EQ(alpha(), 0);
    // 2.15 s after the restart is still inside the hold, which ends at 2.2 s. Counted from the
    // first message it is 2.4 s, when the bar would already have gone.
    Seconds(2.15);  // the first message would be leaving by now
    EXPECT_NEAR(y(), y0 + 20, 1e-3f) << "the restarted sequence holds its full time";
    EXPECT_FLOAT_EQ(alpha(), 1);
    // The single frame on the clock had passed before time was frozen.
    EXPECT_NEAR(engine::Time::TimeSinceStart(), 1 / 60.0, 1e-6) << "no scaled time passed";
}

// A fade normally returns its hold when it ends. A popup destroyed halfway never reaches that
// point, so the hold has to be released by the destruction, or the block layer would swallow taps
// forever.
TEST_F(LmUiMgrTest, APopupDestroyedWhileItFadesReleasesTheFadesHold) {
    struct Case {
        const char* Name;
        std::function<void()> Destroy;
    };
    const Case cases[] = {
        {"RemoveUI without animation", [] { Ui().RemoveUI(PopupB, false); }},
        {"RemoveAllUI", [] { Ui().RemoveAllUI(); }},
    };
    for (const Case& c : cases) {
        // Each row needs an empty manager with a hold count of zero, so the engine is reset and
        // the fixture set up again.
        engine::Engine::ResetForTests();
        SetUp();
        LmCanvas* canvas = MakeCanvas();
        Open(PopupA, LmEUiLayer::Popup);
        Ui().AddUI(PopupB, LmEUiLayer::Popup);
        Frames(3);  // B fades in, A fades out under it
        ASSERT_TRUE(PopupAt(PopupA)->IsFading()) << c.Name;
        ASSERT_TRUE(PopupAt(PopupB)->IsFading()) << c.Name;
        // One hold for B fading in and one for A fading out. Removing only B must release B's hold
        // and leave A's to its own fade, while RemoveAllUI has to release both.
        EXPECT_EQ(Ui().BlockCount(), 2) << c.Name;
        c.Destroy();
        Frames(20);
        EXPECT_EQ(Ui().GetUI(PopupB), nullptr) << c.Name;
        EXPECT_EQ(Ui().BlockCount(), 0) << c.Name;
        EXPECT_FALSE(canvas->BlockLayer->ActiveSelf()) << c.Name;
    }
}

TEST_F(LmUiMgrTest, RemoveUIClosesPopupsThroughTheirFadeAndEverythingElseAtOnce) {
    MakeCanvas();
    Open(PagePath, LmEUiLayer::Base);
    Open(PopupA, LmEUiLayer::Popup);
    Ui().RemoveUI(PopupA, true);
    Frame();
    // Looked up again after a frame: the key is freed when the node goes, not when the close is
    // requested, so asking for the popup during its fade would be ignored.
    EXPECT_NE(Ui().GetUI(PopupA), nullptr) << "still filed while it fades";
    EXPECT_EQ(Keys(), std::vector<std::string>{"PopupUiTestA"});
    Frames(20);
    EXPECT_EQ(Ui().GetUI(PopupA), nullptr) << "gone with its node";
    EXPECT_TRUE(Keys().empty());

    Open(PopupA, LmEUiLayer::Popup);
    Open(PopupB, LmEUiLayer::Popup);
    Ui().RemoveUI(PopupB, false);
    // No frame has run since the call. Without animation the manager drops the entry itself and
    // does not wait for the node's destruction.
    EXPECT_EQ(Ui().GetUI(PopupB), nullptr) << "forgotten at once";
    Frames(20);
    EXPECT_EQ(Keys(), std::vector<std::string>{"PopupUiTestA"});
    EXPECT_FLOAT_EQ(Alpha(PopupA), 0) << "without animation the popup below stays hidden";

    Ui().RemoveUI(PagePath, true);
    EXPECT_EQ(Ui().GetUI(PagePath), nullptr) << "a page goes at once, animation or not";
    // This key was never opened; removing it must do nothing, and in particular must not disturb
    // the hold count checked below.
    Ui().RemoveUI(Missing, true);
    Frame();
    // Popup A is still filed at this point, so the empty list also shows that popups are not
    // reported as pages.
    EXPECT_EQ(Ui().Dump()["pages"], nlohmann::json::array());
    EXPECT_EQ(Ui().BlockCount(), 0);
}

TEST_F(LmUiMgrTest, RemoveAllUIAlsoCancelsALoadInFlight) {
    LmCanvas* canvas = MakeCanvas();
    Open(PagePath, LmEUiLayer::Base);
    int called = 0;
    Ui().AddUI(PopupA, LmEUiLayer::Popup, [&](Node*) { ++called; });
    // Called before any frame has run, so popup A is still loading and there is no node to destroy
    // yet. The manager has to remember the cancellation until the load arrives.
    Ui().RemoveAllUI();
    Frames(3);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(canvas->BaseLayer->ChildCount(), 0);
    EXPECT_EQ(canvas->PopupLayer->ChildCount(), 0) << "the late arrival went at once";
    // Covers the cancelled load's hold as well, which must be released once and not twice; a
    // second release would leave the count at -1.
    EXPECT_EQ(Ui().BlockCount(), 0);
    EXPECT_TRUE(Keys().empty());
    // The cancellation applies to that one request only: the same key can be opened again and
    // calls back normally.
    Ui().AddUI(PopupA, LmEUiLayer::Popup, [&](Node*) { ++called; });
    Frames(2);
    EXPECT_EQ(called, 1);
}

TEST_F(LmUiMgrTest, BackgroundTapsFollowTheClickAction) {
    MakeCanvas();
    // None installs nothing; Block installs a silent button that keeps the page open.
    for (LmEPageClickAction action : {LmEPageClickAction::None, LmEPageClickAction::Block}) {
        // Set in the arrival callback, which comes before the page's start. The start reads the
        // action and installs the button, so a later change would come too late.
        Ui().AddUI(PagePath, LmEUiLayer::Base, [action](Node* node) { LmPage::Of(node)->ClickAction = action; });
        Frames(3);
        Node* page = Ui().GetUI(PagePath);
        ASSERT_NE(page, nullptr);
        auto* button = page->GetComponent<engine::ui::Button>();
        EXPECT_EQ(button != nullptr, action == LmEPageClickAction::Block) << static_cast<int>(action);
        if (button) {
            // The button covers the whole page, so it must not show a visual reaction when it is
            // pressed.
            EXPECT_EQ(button->Transition, engine::ui::SelectableTransition::None);
        }
        // A point on the page's background, away from its close button. With either action the
        // same page must still be open afterwards.
        TapScreen({1500, 300});
        Frame();
        EXPECT_EQ(Ui().GetUI(PagePath), page) << static_cast<int>(action);
        Ui().RemoveUI(PagePath, false);
        Frame();
    }
    // A popup closes on a tap outside its panel, not on one inside it.
    Open(PopupA, LmEUiLayer::Popup);
    // The centre of the screen, which the popup's panel covers.
    TapScreen({960, 540});
    Frames(20);
    ASSERT_NE(Ui().GetUI(PopupA), nullptr) << "the panel swallows its own taps";
    TapScreen({100, 100});
    Frames(20);
    EXPECT_EQ(Ui().GetUI(PopupA), nullptr);
}

}  // namespace
