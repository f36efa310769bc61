#pragma once
// The options page, a popup over the settings popup or the pause popup: music and sound
// volumes (sliders beside the two on/off toggles, which keep their rule: on sets 1, off
// sets 0, shown on while the volume is above 0), screen shake, damage numbers (all, large
// hits only, off), fullscreen, the UI scale, pausing on focus loss, and the language.
//
// Every change is stored at once by the option's owner (LmAudioMgr, OptionsMgr,
// LmI18NMgr); showing the page writes nothing. The UI scale follows its slider's value
// as soon as no finger or mouse holds it, so the page does not rescale under a drag.
//
// Template fields: sldBgm, sldSound, sldUiScale (sliders), txtBgm, txtSound, txtUiScale
// (their per-cent texts), togBgm, togSound, togShake, togFullscreen, togAutoPause,
// togDmgAll, togDmgLarge, togDmgOff, togLangZh, togLangEn (toggles). Bindable: the
// On… handlers below, OnClickBtnControls and OnClickBtnClose.
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"  // Toggle.h needs it complete
#include "framework/ui/LmPopup.h"

class PopupOptions : public LmPopup {
public:
    static constexpr const char* Prefab = "Assets/Prefabs/Options/PopupOptions.prefab";
    static constexpr int32_t UiScaleStep = 5;

    engine::Ref<engine::ui::Slider> sldBgm, sldSound, sldUiScale;
    engine::Ref<engine::ui::Text> txtBgm, txtSound, txtUiScale;
    engine::Ref<engine::ui::Toggle> togBgm, togSound, togShake, togFullscreen, togAutoPause;
    engine::Ref<engine::ui::Toggle> togDmgAll, togDmgLarge, togDmgOff, togLangZh, togLangEn;

    void OnSldBgm();
    void OnSldSound();
    void OnSldUiScale();
    void OnTogBgm();
    void OnTogSound();
    void OnTogShake();
    void OnTogFullscreen();
    void OnTogAutoPause();
    void OnTogDmg();
    void OnTogLang();
    // The controls page, over this one.
    void OnClickBtnControls();

    // "37%" for 0.37.
    static std::string Percent(float share);

    void Start() override;
    void Update() override;

    static void Reflect(engine::ClassBuilder<PopupOptions>& c);

private:
    void _showAll();
    void _showVolumes();
    void _showUiScale(int32_t percent);

    int32_t _pendingUiScale = -1;  // a slider value not yet applied; -1 when none
};
