// The controls page over the options page: a cell waits for its key and binds it, a key
// another action holds is only moved once the player says so, a press elsewhere or a key
// of the other kind cancels, and the bindings are stored and read back (or, damaged, are
// the defaults with one warning).
#include "meta/options/PopupControls.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Input.h"
#include "engine/render/InputMap.h"
#include "engine/ui/FocusNavigator.h"
#include "meta/OptionsMgr.h"
#include "meta/options/OptionsFixture.h"

namespace hubtest {
namespace {

using engine::Action;
using engine::InputMap;
using engine::Key;

class PopupControlsTest : public OptionsFixture {
protected:
    static constexpr const char* Page = "PopupLayer/PopupControls(Clone)/";

    static PopupControls* OpenControls() {
        if (!OpenOptions()) return nullptr;
        engine::ui::UiAutomation::Tap("PopupLayer/PopupOptions(Clone)/Panel/BtnControls");
        if (!RunUntil([] { return Ui().GetUI(PopupControls::Prefab) != nullptr; }, 60)) return nullptr;
        Frames(20);
        return Ui().GetUIComp<PopupControls>(PopupControls::Prefab);
    }
    static std::string Cell(Action a, int slot) { return Page + PopupControls::CellPath(a, slot); }
    // A tapped key, and one frame more for the page to act on it.
    static void Press(Key key) {
        HubFixture::Press(key);
        engine::Input::BeginFrame();
        Frames(1);
    }
    static std::string Stored() { return Save().LoadString(OptionsMgr::KeyBindingsKey, ""); }
};

TEST_F(PopupControlsTest, ACellWaitsForItsKeyAndBindsAndStoresIt) {
    PopupControls* page = OpenControls();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(TextAt(Cell(Action::Up, 1)), "W");
    EXPECT_EQ(TextAt(Cell(Action::Pause, 1)), "—");
    Tap(Cell(Action::Pause, 1));
    Frames(1);
    EXPECT_TRUE(page->Capturing());
    EXPECT_TRUE(engine::ui::FocusNavigator::Instance().Suspended());
    Press(Key::Down);  // while it waits a move key is a key like any other: Down's, so it asks
    ASSERT_TRUE(page->Asking());
    Tap(std::string(Page) + "Panel/Conflict/Box/BtnKeepOld");
    EXPECT_FALSE(page->Capturing());
    EXPECT_FALSE(engine::ui::FocusNavigator::Instance().Suspended());
    EXPECT_EQ(InputMap::Owner(Key::Down), (InputMap::Place{Action::Down, 0}));
    EXPECT_EQ(InputMap::Keys(Action::Pause)[1], Key::Unknown);

    Tap(Cell(Action::Pause, 1));
    Frames(1);
    Press(Key::K);
    EXPECT_EQ(InputMap::Keys(Action::Pause)[1], Key::K);
    EXPECT_EQ(TextAt(Cell(Action::Pause, 1)), "K");
    EXPECT_EQ(nlohmann::json::parse(Stored())["Pause"], (nlohmann::json{"P", "K", "PadStart"}));
}

TEST_F(PopupControlsTest, AKeyAnotherActionHoldsIsMovedOnlyWhenThePlayerSaysSo) {
    PopupControls* page = OpenControls();
    ASSERT_NE(page, nullptr);
    Tap(Cell(Action::Up, 1));
    Frames(1);
    Press(Key::P);
    ASSERT_TRUE(page->Asking());
    EXPECT_EQ(InputMap::Keys(Action::Up)[1], Key::W);  // nothing moved yet
    EXPECT_EQ(TextAt(std::string(Page) + "Panel/Conflict/Box/Text"), "「P」已用于「暂停」，留给哪一项？");
    EXPECT_EQ(TextAt(std::string(Page) + "Panel/Conflict/Box/BtnKeepNew"), "上");
    // The back key keeps it where it was.
    Press(Key::Escape);
    EXPECT_FALSE(page->Asking());
    EXPECT_EQ(InputMap::Owner(Key::P), (InputMap::Place{Action::Pause, 0}));
    EXPECT_TRUE(Stored().empty());

    Tap(Cell(Action::Up, 1));
    Frames(1);
    Press(Key::P);
    ASSERT_TRUE(page->Asking());
    Tap(std::string(Page) + "Panel/Conflict/Box/BtnKeepNew");
    EXPECT_EQ(InputMap::Owner(Key::P), (InputMap::Place{Action::Up, 1}));
    EXPECT_EQ(InputMap::Keys(Action::Pause)[0], Key::Unknown);
    EXPECT_EQ(TextAt(Cell(Action::Pause, 0)), "—");
    EXPECT_EQ(nlohmann::json::parse(Stored())["Up"], (nlohmann::json{"Up", "P", "PadUp"}));

    Tap(std::string(Page) + "Panel/BtnReset");
    EXPECT_TRUE(InputMap::IsDefault());
    EXPECT_EQ(TextAt(Cell(Action::Up, 1)), "W");
}

TEST_F(PopupControlsTest, APressElsewhereOrAKeyOfTheOtherKindCancels) {
    PopupControls* page = OpenControls();
    ASSERT_NE(page, nullptr);
    Tap(Cell(Action::Confirm, 2));
    Frames(1);
    EXPECT_EQ(TextAt(Cell(Action::Confirm, 2)), "…");
    Press(Key::J);  // a keyboard key for the pad's cell
    EXPECT_FALSE(page->Capturing());
    EXPECT_EQ(InputMap::Keys(Action::Confirm)[2], Key::GamepadSouth);
    Tap(Cell(Action::Confirm, 2));
    Frames(1);
    Press(Key::GamepadNorth);
    EXPECT_EQ(InputMap::Keys(Action::Confirm)[2], Key::GamepadNorth);

    Tap(Cell(Action::Back, 0));
    Frames(1);
    ASSERT_TRUE(page->Capturing());
    engine::Input::QueuePointer({3, engine::PointerPhase::Down, {10, 10}});
    engine::Input::BeginFrame();
    Frames(1);
    EXPECT_FALSE(page->Capturing());
    EXPECT_EQ(InputMap::Keys(Action::Back)[0], Key::Escape);
}

TEST_F(PopupControlsTest, StoredBindingsComeBackAndDamagedOnesAreTheDefaultsWithOneWarning) {
    Save().SaveString(OptionsMgr::KeyBindingsKey, R"({"Up":["Up","I","PadUp"]})");
    ASSERT_NE(StartToHome(), nullptr);
    EXPECT_EQ(InputMap::Keys(Action::Up)[1], Key::I);
    EXPECT_EQ(InputMap::Keys(Action::Down)[1], Key::S);

    engine::Log::SetCapture(true);
    for (const char* damaged : {"{not json", R"({"Up":["Up","P","PadUp"]})", R"(["Up"])"}) {
        engine::Log::ClearCaptured();
        Save().SaveString(OptionsMgr::KeyBindingsKey, damaged);
        OptionsMgr::Instance().Init();
        EXPECT_TRUE(InputMap::IsDefault()) << damaged;
        EXPECT_EQ(engine::Log::CountContaining("option 'KeyBindings'"), 1) << damaged;
    }
}

}  // namespace
}  // namespace hubtest
