// The options page over the settings popup: it shows what is stored without writing, each
// control changes and stores its option, and stored options that make no sense are the
// defaults with one warning each.
#include "meta/options/PopupOptions.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Display.h"
#include "engine/render/Camera.h"
#include "engine/render/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/RectTransform.h"
#include "framework/audio/LmAudioMgr.h"
#include "framework/i18n/LmI18NMgr.h"
#include "meta/OptionsMgr.h"
#include "meta/options/OptionsFixture.h"

namespace hubtest {
namespace {

// Checks the options page in both directions: stored options appear in its controls, and its
// controls change the store and the engine parts behind them. OpenOptions goes through the
// settings popup, which stays open beneath, so some tests also check that the popup follows the
// page. Options are stored before the boot, and the tests then act by path under the panel, by
// position on a slider, or by keys on the focused control.
class PopupOptionsTest : public OptionsFixture {
protected:
    static constexpr const char* Panel = "PopupLayer/PopupOptions(Clone)/Panel";

    static std::string P(const std::string& rest) { return std::string(Panel) + "/" + rest; }
    // Taps at a fraction of the control's width, halfway up, so x = 0.25 on a slider asks for a
    // quarter of its range. The frame afterwards lets the page react. A failed assertion leaves
    // only this helper, and the calling test runs on.
    static void TapAt(const std::string& path, float x) {
        std::optional<std::string> error = engine::ui::UiAutomation::Tap(path, {x, 0.5f});
        ASSERT_FALSE(error) << *error;
        Frames(1);
    }
};

TEST_F(PopupOptionsTest, ItShowsTheStoredOptionsAndWritesNothing) {
    // Each value here differs from what the page shows when nothing is stored, so a control that
    // ignored the store would fail below.
    Save().SaveFloat("BgmVolume", 0.4f);
    Save().SaveFloat("SoundVolume", 0);
    Save().SaveBool("CanShake", false);
    Save().SaveInt("DmgNumbers", 1);
    Save().SaveInt("UiScale", 125);
    Save().SaveBool("AutoPause", false);
    Save().SaveString("CurLang", "en");
    PopupOptions* page = OpenOptions();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->togBgm->IsOn());
    // Volumes are stored from 0 to 1 while the slider counts in percent: 0.4 becomes 40 and the
    // label "40%".
    EXPECT_FLOAT_EQ(page->sldBgm->Value(), 40);
    EXPECT_EQ(TextAt(P("RowBgm/TxtBgm")), "40%");
    EXPECT_FALSE(page->togSound->IsOn());
    EXPECT_FLOAT_EQ(page->sldSound->Value(), 0);
    EXPECT_FALSE(page->togShake->IsOn());
    // The stored option must reach the camera as well as the toggle.
    EXPECT_FALSE(engine::Camera::ShakeEnabled());
    EXPECT_TRUE(page->togDmgLarge->IsOn());
    EXPECT_FALSE(page->togDmgAll->IsOn());
    EXPECT_FLOAT_EQ(page->sldUiScale->Value(), 125);
    // The scale is stored as a whole percentage and applied as a factor: 125 becomes 1.25.
    EXPECT_FLOAT_EQ(engine::ui::Canvas::UserScale(), 1.25f);
    EXPECT_FALSE(page->togAutoPause->IsOn());
    EXPECT_TRUE(page->togLangEn->IsOn());
    EXPECT_EQ(TextAt(P("Title")), "Options");
    EXPECT_FLOAT_EQ(Save().LoadFloat("BgmVolume", -1), 0.4f);
    EXPECT_EQ(Save().LoadInt("DmgNumbers", -1), 1);
}

TEST_F(PopupOptionsTest, SlidersSetTheVolumesAndTheTogglesKeepTheirRule) {
    PopupOptions* page = OpenOptions();
    ASSERT_NE(page, nullptr);
    TapAt(P("RowBgm/SldBgm"), 0.25f);
    EXPECT_FLOAT_EQ(LmAudioMgr::Instance().BgmVolume(), 0.25f);
    EXPECT_FLOAT_EQ(Save().LoadFloat("BgmVolume", -1), 0.25f);
    EXPECT_EQ(TextAt(P("RowBgm/TxtBgm")), "25%");
    EXPECT_TRUE(page->togBgm->IsOn());  // on while above 0
    TapAt(P("RowBgm/SldBgm"), 0);
    EXPECT_FALSE(page->togBgm->IsOn());
    Tap(P("RowBgm/TogBgm"));  // on sets 1
    // Switching on sets full volume; the 0.25 chosen earlier does not come back.
    EXPECT_FLOAT_EQ(LmAudioMgr::Instance().BgmVolume(), 1);
    EXPECT_FLOAT_EQ(page->sldBgm->Value(), 100);
    Tap(P("RowSound/TogSound"));  // off sets 0
    EXPECT_FLOAT_EQ(Save().LoadFloat("SoundVolume", -1), 0);
    EXPECT_FLOAT_EQ(page->sldSound->Value(), 0);

    // Back on the settings popup its toggles show what the page left.
    TapAt(P("RowBgm/SldBgm"), 0);
    Tap(P("BtnClose"));
    ASSERT_TRUE(RunUntil([] { return Ui().GetUI(PopupOptions::Prefab) == nullptr; }, 60));
    Frames(2);
    // This popup was opened while both volumes were above 0, so finding both toggles off shows
    // that it read them again after the page closed.
    auto* settings = Ui().GetUIComp<PopupSetting>(PopupSetting::Prefab);
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->togBgm->IsOn());
    EXPECT_FALSE(settings->togSound->IsOn());
}

TEST_F(PopupOptionsTest, ChoicesAndSwitchesStoreTheirOptions) {
    PopupOptions* page = OpenOptions();
    ASSERT_NE(page, nullptr);
    Tap(P("RowDmg/TogDmgOff"));
    EXPECT_EQ(OptionsMgr::Instance().DmgNumbers(), DmgNumberMode::Off);
    EXPECT_EQ(Save().LoadInt("DmgNumbers", -1), 2);
    // The choices exclude each other: picking Off clears All without a tap on it.
    EXPECT_FALSE(page->togDmgAll->IsOn());
    Tap(P("RowShake/TogShake"));
    // The fallback is the opposite of the expected value, here and for the other switches, so an
    // option that was never stored fails the check.
    EXPECT_FALSE(Save().LoadBool("CanShake", true));
    EXPECT_FALSE(engine::Camera::ShakeEnabled());
    Tap(P("RowFullscreen/TogFullscreen"));
    EXPECT_TRUE(Save().LoadBool("Fullscreen", false));
    EXPECT_TRUE(engine::Display::Fullscreen());
    Tap(P("RowAutoPause/TogAutoPause"));
    EXPECT_FALSE(Save().LoadBool("AutoPause", true));

    EXPECT_EQ(TextAt(P("Title")), "选项");
    Tap(P("RowLang/TogLangEn"));
    EXPECT_EQ(Save().LoadString("CurLang", ""), "en");
    EXPECT_EQ(TextAt(P("Title")), "Options");  // refreshed at once
    // The popup beneath must change language too, although the tap was on the page above it.
    EXPECT_EQ(TextAt("PopupLayer/PopupSetting(Clone)/Panel/BtnOptions/Text"), "Options");
    Tap(P("RowLang/TogLangZh"));
    EXPECT_EQ(LmI18NMgr::Instance().CurLang(), "zh");
}

TEST_F(PopupOptionsTest, TheUiScaleWaitsForTheFingerAndStepsByKeys) {
    PopupOptions* page = OpenOptions();
    ASSERT_NE(page, nullptr);
    engine::ui::EventSystem& events = engine::ui::EventSystem::Instance();
    engine::Rect track = engine::ui::RectTransform::Of(*page->sldUiScale->GetNode()).ScreenRect();
    // The right end of the track at half its height, which is the slider's maximum of 150.
    engine::Vec2 at{track.x + track.width, track.y + track.height / 2};
    events.PointerDown(7, at);
    Frames(2);
    // The label already follows the finger while the canvas keeps its old scale; applying it now
    // would resize the slider during the drag.
    EXPECT_EQ(TextAt(P("RowUiScale/TxtUiScale")), "150%");
    EXPECT_FLOAT_EQ(engine::ui::Canvas::UserScale(), 1);  // not under the finger
    events.PointerUp(7, at);
    Frames(1);
    EXPECT_FLOAT_EQ(engine::ui::Canvas::UserScale(), 1.5f);
    EXPECT_EQ(Save().LoadInt("UiScale", -1), 150);

    // Arrow keys go to the focused control, so the slider needs the focus before the presses.
    ASSERT_TRUE(engine::ui::FocusNavigator::Instance().SetFocus(page->sldUiScale->GetNode()));
    // Each press takes off 5, so three lead from 150 to 135.
    for (int i = 0; i < 3; ++i) Press(engine::Key::Left);
    // One more input frame lets the page act on the last press before the store is read.
    engine::Input::BeginFrame();
    Frames(1);
    EXPECT_EQ(Save().LoadInt("UiScale", -1), 135);
    EXPECT_EQ(TextAt(P("RowUiScale/TxtUiScale")), "135%");
}

TEST_F(PopupOptionsTest, StoredOptionsThatMakeNoSenseAreTheDefaultsWithOneWarningEach) {
    // Capture starts before the boot, because the stored options are read, and their warnings
    // logged, on the way to the page.
    engine::Log::SetCapture(true);
    // The values are wrong in two ways: numbers outside the option's range, such as 7 or -2, and
    // values of another type, such as text for the scale or a float for a switch.
    Save().SaveInt("DmgNumbers", 7);
    Save().SaveString("UiScale", "huge");
    Save().SaveInt("Fullscreen", 3);
    Save().SaveFloat("AutoPause", 0);
    Save().SaveFloat("BgmVolume", -2);
    Save().SaveString("CanShake", "no");
    PopupOptions* page = OpenOptions();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->togDmgAll->IsOn());
    EXPECT_FLOAT_EQ(page->sldUiScale->Value(), 100);
    EXPECT_FALSE(page->togFullscreen->IsOn());
    // The stored float 0 must not be taken for off; the default, on, applies.
    EXPECT_TRUE(page->togAutoPause->IsOn());
    EXPECT_FLOAT_EQ(page->sldBgm->Value(), 100);
    EXPECT_TRUE(page->togShake->IsOn());
    // Exactly one each: 0 would mean the value was replaced silently, 2 that it was reported
    // twice. The quotes around the key keep it from matching as part of a longer name.
    for (const char* key : {"DmgNumbers", "UiScale", "Fullscreen", "AutoPause", "BgmVolume", "CanShake"})
        EXPECT_EQ(engine::Log::CountContaining(std::string("option '") + key + "'"), 1) << key;
}

}  // namespace
}  // namespace hubtest
