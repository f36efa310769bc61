#pragma once
// The shipped root canvas, started with a boot page of the test's choosing, and the test
// screens of content/prefabs/Test/ (served from the built assets folder beside the test).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSetup.h"
#include "framework/ui/LmCanvas.h"
#include "framework/ui/LmJoystick.h"
#include "framework/ui/LmPopup.h"
#include "framework/ui/LmUiMgr.h"
#include "framework/ui/LmUiSetup.h"

namespace uitest {

constexpr const char* CanvasPath = "Assets/Prefabs/LmCanvas.prefab";
constexpr const char* PagePath = "Assets/Prefabs/Test/PageUiTest.prefab";
constexpr const char* PopupA = "Assets/Prefabs/Test/PopupUiTestA.prefab";
constexpr const char* PopupB = "Assets/Prefabs/Test/PopupUiTestB.prefab";
constexpr const char* Overlay = "Assets/Prefabs/Test/PopupUiTestOverlay.prefab";
constexpr const char* Missing = "Assets/Prefabs/Test/NoSuchPage.prefab";

class UiFixture : public testing::Test {
protected:
    void SetUp() override {
        engine::ui::UiSetup::RegisterAll();
        LmJoystick::Register();
        LmUiSetup::Register();
        engine::ui::Canvas::SetScreenSize({1920, 1080});
    }

    // The canvas template copied as the program would, started by one frame.
    LmCanvas* MakeCanvas(const std::string& bootPage = "") {
        engine::AssetInstance made = engine::AssetStore::Instance().Instantiate(CanvasPath, nullptr);
        if (!made.Root) {
            ADD_FAILURE() << "the canvas template did not instantiate";
            return nullptr;
        }
        auto* canvas = made.Root->GetComponent<LmCanvas>();
        canvas->BootPage = bootPage;
        Frame();
        return canvas;
    }

    static void Frame(float dt = 1 / 60.0f) { engine::Engine::Step(dt); }
    static void Frames(int n, float dt = 1 / 60.0f) { engine::Engine::Run(n, dt); }
    // Whole frames of dt adding up to `seconds`.
    static void Seconds(double seconds, float dt = 0.01f) {
        Frames(static_cast<int>(std::ceil(seconds / dt - 1e-4)), dt);
    }
    static LmUiMgr& Ui() { return LmUiMgr::Instance(); }

    // Opens a screen and runs until it has arrived, started and finished fading in.
    static engine::Node* Open(const std::string& path, LmEUiLayer layer) {
        Ui().AddUI(path, layer);
        Frames(20);
        return Ui().GetUI(path);
    }
    static LmPopup* PopupAt(const std::string& path) { return Ui().GetUIComp<LmPopup>(path); }
    static float Alpha(const std::string& path) {
        LmPopup* popup = PopupAt(path);
        return popup && popup->Group() ? popup->Group()->Alpha : -1.0f;
    }
};

}  // namespace uitest
