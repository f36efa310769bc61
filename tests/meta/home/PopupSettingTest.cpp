// The settings popup: the toggles show and set the volumes; three taps wipe the save.
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "framework/audio/LmAudioMgr.h"
#include "framework/ui/LmCanvas.h"
#include "framework/ui/LmTipsBar.h"
#include "meta/home/PopupSetting.h"
#include "meta/load/HubFixture.h"

namespace hubtest {
namespace {

// Checks the settings popup against the two places its toggles touch, the audio manager and the
// store, and its clear button against the store and the quit request. OpenSettings boots to the
// home page and opens the popup there, so a test that needs a stored value saves it first.
class PopupSettingTest : public HubFixture {
protected:
    static constexpr const char* Panel = "PopupLayer/PopupSetting(Clone)/Panel";

    PopupSetting* OpenSettings() {
        if (!StartToHome()) return nullptr;
        Tap(std::string(HomePath) + "/BtnSetting");
        RunUntil([] { return Ui().GetUI(PopupSetting::Prefab) != nullptr; }, 60);
        Frames(20);
        return Ui().GetUIComp<PopupSetting>(PopupSetting::Prefab);
    }
};

TEST_F(PopupSettingTest, TogglesShowTheStoredVolumesAndSetThem) {
    // Only the music is stored as 0; the sound keeps its default, so one start shows a toggle that
    // is off and one that is on.
    Save().SaveFloat("BgmVolume", 0);
    PopupSetting* popup = OpenSettings();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->togBgm->IsOn());
    EXPECT_TRUE(popup->togSound->IsOn());
    EXPECT_FLOAT_EQ(Save().LoadFloat("BgmVolume", -1), 0);  // showing them writes nothing

    Tap(std::string(Panel) + "/RowBgm/TogBgm");
    EXPECT_FLOAT_EQ(LmAudioMgr::Instance().BgmVolume(), 1);
    Tap(std::string(Panel) + "/RowSound/TogSound");
    EXPECT_FLOAT_EQ(LmAudioMgr::Instance().SoundVolume(), 0);
    // The fallback of -1 is no volume, so a key that was never written cannot pass for a stored 0
    // or 1.
    EXPECT_FLOAT_EQ(Save().LoadFloat("BgmVolume", -1), 1);
    EXPECT_FLOAT_EQ(Save().LoadFloat("SoundVolume", -1), 0);
}

TEST_F(PopupSettingTest, TheThirdTapWipesTheSaveAndQuits) {
    Save().SaveInt("TotalAd", 4);
    ASSERT_NE(OpenSettings(), nullptr);
    const std::string clear = std::string(Panel) + "/BtnClear";
    Tap(clear);
    EXPECT_EQ(Tips(), "再点击2次将清除存档并退出游戏");
    Tap(clear);
    EXPECT_EQ(Tips(), "再点击1次将清除存档并退出游戏");
    // Two taps must leave everything alone: no quit, and the consent that StartToHome stored is
    // still there.
    EXPECT_FALSE(engine::Application::QuitRequested());
    EXPECT_TRUE(Save().LoadBool("AgreePrivacy", false));
    Tap(clear);
    EXPECT_EQ(Tips(), "再点击0次将清除存档并退出游戏");
    EXPECT_TRUE(engine::Application::QuitRequested());
    // Nothing is left: the next start is a first start.
    EXPECT_EQ(Save().LoadString("CurLang", "absent"), "absent");
    EXPECT_EQ(Save().LoadInt("TotalAd", -1), -1);
    EXPECT_EQ(Save().LoadInt("AgreePrivacy", -1), -1);
    EXPECT_EQ(Save().LoadInt("ForceResetPowerUp", -1), -1);
    Tap(clear);  // a fourth tap changes nothing
    // The count stays at 0 instead of going on to -1.
    EXPECT_EQ(Tips(), "再点击0次将清除存档并退出游戏");
}

}  // namespace
}  // namespace hubtest
