#pragma once
// The whole game in-process, started as the program starts it: every class registered,
// the root canvas with its boot page, the shipped templates, art, texts and tables, and an
// in-memory store the test may fill first (a save from an earlier run). Helpers run frames
// until something happens, and tap controls by their path under the canvas, as a player
// would.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/runner/GameSetup.h"
#include "app/runner/RootCanvas.h"
#include "engine/Engine.h"
#include "engine/core/Node.h"
#include "engine/platform/DeviceLanguage.h"
#include "engine/render/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiAutomation.h"
#include "engine/audio/AudioSource.h"
#include "framework/audio/LmAudioMgr.h"
#include "framework/save/LmSaveMgr.h"
#include "framework/ui/LmCanvas.h"
#include "framework/ui/LmTipsBar.h"
#include "framework/ui/LmUiMgr.h"
#include "meta/home/PageHome.h"
#include "meta/load/PageLoad.h"

namespace hubtest {

class HubFixture : public testing::Test {
protected:
    static constexpr const char* PrivacyYes = "PopupLayer/PopupPrivacy(Clone)/Panel/BtnYes";
    static constexpr const char* PrivacyNo = "PopupLayer/PopupPrivacy(Clone)/Panel/BtnNo";
    static constexpr const char* LoginButton = "BaseLayer/PageLoad(Clone)/BtnLogin";
    static constexpr const char* HomePath = "BaseLayer/PageHome(Clone)";

    void SetUp() override {
        RegisterGame();
        engine::ui::Canvas::SetScreenSize({1920, 1080});
        engine::DeviceLanguage::SetOverride("zh_CN.UTF-8");
    }

    static ISave& Save() { return LmSaveMgr::Instance(); }
    static LmUiMgr& Ui() { return LmUiMgr::Instance(); }
    // The music playing now, by clip name; empty when none plays.
    static std::string Music() {
        const engine::AudioSource* bgm = LmAudioMgr::Instance().BgmSource();
        return bgm && bgm->Clip() && bgm->IsPlaying() ? bgm->Clip()->Name : "";
    }
    // The tips bar's message, the last one shown.
    static std::string Tips() { return Ui().Canvas()->TipsBar->Text->GetText(); }
    static void Frames(int n) { engine::Engine::Run(n, 1 / 60.0f); }
    // Runs frames until done() holds; false when it did not within the limit.
    static bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    static void Tap(const std::string& path) {
        std::optional<std::string> error = engine::ui::UiAutomation::Tap(path);
        ASSERT_FALSE(error) << *error;
    }

    // The program's start: the canvas and its boot page.
    static void Start() { ASSERT_NE(RootCanvas::Open(true), nullptr); }
    static PageLoad* Boot() { return Ui().GetUIComp<PageLoad>(PageLoad::Prefab); }
    static PageHome* Home() { return Ui().GetUIComp<PageHome>(PageHome::Prefab); }

    // A start with consent given earlier, run until the home page's intro has ended.
    static PageHome* StartToHome() {
        Save().SaveBool("AgreePrivacy", true);
        Start();
        if (!RunUntil([] { return Home() && Home()->IntroEnded(); })) return nullptr;
        Frames(15);  // the open fades and loads settle
        return Home();
    }
    // A page a home-page button opens, once ready(page) holds and its pictures have had
    // time to load; nullptr when it did not open.
    template <class P>
    static P* OpenPage(const std::string& button, const std::function<bool(const P&)>& ready) {
        if (!StartToHome()) return nullptr;
        Tap(std::string(HomePath) + "/" + button);
        if (!RunUntil([&ready] {
                const P* page = Ui().GetUIComp<P>(P::Prefab);
                return page && ready(*page);
            }, 60))
            return nullptr;
        Frames(5);
        return Ui().GetUIComp<P>(P::Prefab);
    }
    // A key pressed and let go, both read in the next frame, as a player taps it.
    static void Press(engine::Key key) {
        engine::Input::QueueKey(key, true);
        engine::Input::QueueKey(key, false);
        engine::Input::BeginFrame();
        Frames(1);
    }
};

}  // namespace hubtest
