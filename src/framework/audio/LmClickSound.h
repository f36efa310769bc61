#pragma once
// Put on a button: a pointer going down on its node plays the click (the "yes" click for
// ClickSoundType::Yes) through the sound-effect player. Configured per template through
// the field "clickSoundType".
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/PointerHandler.h"

enum class ClickSoundType { Default = 0, Yes = 1 };

class LmClickSound : public engine::Component, public engine::ui::PointerHandler {
public:
    static constexpr const char* DefaultClip = "Assets/Audios/sound_click.ogg";
    static constexpr const char* YesClip = "Assets/Audios/sound_click_yes.ogg";

    ClickSoundType clickSoundType = ClickSoundType::Default;

    // Registers the class by name for templates.
    static void Register();
    static void Reflect(engine::ClassBuilder<LmClickSound>& c) { c.Field("clickSoundType", &LmClickSound::clickSoundType); }

    unsigned HandledPointerEvents() const override { return Down; }
    void OnPointerDown(const engine::ui::PointerEventData& data) override;
};
