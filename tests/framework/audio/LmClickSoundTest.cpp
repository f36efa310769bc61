#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/assets/AssetFixture.h"
#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSetup.h"
#include "framework/audio/LmAudioMgr.h"
#include "framework/audio/LmClickSound.h"

namespace {

using namespace engine;

// A pointer pressed on a button made from a template: the click plays on the way down,
// before the button's own click (which needs the release).
TEST(LmClickSoundTest, APressPlaysTheClickOfItsConfiguredType) {
    testassets::AssetDir dir;
    dir.WriteWav("Audios/sound_click.wav", 100);
    dir.WriteWav("Audios/sound_click_yes.wav", 100);
    ui::UiSetup::RegisterAll();
    LmClickSound::Register();
    LmAudioMgr::Instance().Init();
    ui::Canvas::SetScreenSize({1920, 1080});
    Node* canvas = Node::Create("Canvas");
    canvas->AddComponent<ui::Canvas>()->Refresh();
    auto yes = Template::Parse(R"({"rect": {"sizeDelta": [200, 100], "anchoredPosition": [-300, 0]},
        "components": [{"type": "Image"}, {"type": "Button"}, {"type": "LmClickSound", "fields": {"clickSoundType": 1}}]})",
                               "BtnYes");
    auto plain = Template::Parse(R"({"rect": {"sizeDelta": [200, 100], "anchoredPosition": [300, 0]},
        "components": [{"type": "Image"}, {"type": "Button"}, {"type": "LmClickSound"}]})", "BtnPlain");
    ASSERT_TRUE(yes && plain);
    yes->Instantiate(canvas);
    plain->Instantiate(canvas);
    Engine::Step(1 / 60.0f);

    ui::EventSystem& events = ui::EventSystem::Instance();
    events.PointerDown(1, {960 - 300, 540});
    Engine::Step(1 / 60.0f);  // the clip loads on the first press and plays when it arrives
    EXPECT_EQ(AudioSystem::Silent()->EffectsPlayed("sound_click_yes"), 1);
    EXPECT_EQ(AudioSystem::Silent()->EffectsPlayed("sound_click"), 0);
    events.PointerUp(1, {960 - 300, 540});
    events.PointerDown(1, {960 + 300, 540});
    Engine::Step(1 / 60.0f);
    EXPECT_EQ(AudioSystem::Silent()->EffectsPlayed("sound_click"), 1);
    events.PointerUp(1, {960 + 300, 540});
    // Outside both buttons: no click sound.
    events.PointerDown(1, {960, 1000});
    Engine::Run(10);
    EXPECT_EQ(AudioSystem::Silent()->EffectsPlayed("sound_click") + AudioSystem::Silent()->EffectsPlayed("sound_click_yes"), 2);
}

}  // namespace
