/*
 * Shows the stored options and passes each change of a control to the option's owner. The page
 * keeps no copy of the settings: Start fills the controls from the owners, and the volume handlers
 * write first and then redraw from what the owner reports, so slider, toggle and text agree. The
 * UI scale takes a longer path, waiting in _pendingUiScale until Update finds the slider released.
 * Redraws go through the silent Show helpers, as a redraw that notified would call the handlers
 * again.
 */
#include "meta/options/PopupOptions.h"

#include <cmath>

#include "framework/audio/LmAudioMgr.h"
#include "framework/i18n/LmI18NMgr.h"
#include "framework/i18n/LmLang.h"
#include "framework/ui/LmEUiLayer.h"
#include "framework/ui/LmUiMgr.h"
#include "meta/OptionsMgr.h"
#include "meta/options/PopupControls.h"

using engine::ui::Slider;
using engine::ui::Toggle;

void PopupOptions::Reflect(engine::ClassBuilder<PopupOptions>& c) {
    c.Base("LmPopup")
        .Field("sldBgm", &PopupOptions::sldBgm)
        .Field("sldSound", &PopupOptions::sldSound)
        .Field("sldUiScale", &PopupOptions::sldUiScale)
        .Field("txtBgm", &PopupOptions::txtBgm)
        .Field("txtSound", &PopupOptions::txtSound)
        .Field("txtUiScale", &PopupOptions::txtUiScale)
        .Field("togBgm", &PopupOptions::togBgm)
        .Field("togSound", &PopupOptions::togSound)
        .Field("togShake", &PopupOptions::togShake)
        .Field("togFullscreen", &PopupOptions::togFullscreen)
        .Field("togAutoPause", &PopupOptions::togAutoPause)
        .Field("togDmgAll", &PopupOptions::togDmgAll)
        .Field("togDmgLarge", &PopupOptions::togDmgLarge)
        .Field("togDmgOff", &PopupOptions::togDmgOff)
        .Field("togLangZh", &PopupOptions::togLangZh)
        .Field("togLangEn", &PopupOptions::togLangEn)
        .Method("OnSldBgm", &PopupOptions::OnSldBgm)
        .Method("OnSldSound", &PopupOptions::OnSldSound)
        .Method("OnSldUiScale", &PopupOptions::OnSldUiScale)
        .Method("OnTogBgm", &PopupOptions::OnTogBgm)
        .Method("OnTogSound", &PopupOptions::OnTogSound)
        .Method("OnTogShake", &PopupOptions::OnTogShake)
        .Method("OnTogFullscreen", &PopupOptions::OnTogFullscreen)
        .Method("OnTogAutoPause", &PopupOptions::OnTogAutoPause)
        .Method("OnTogDmg", &PopupOptions::OnTogDmg)
        .Method("OnTogLang", &PopupOptions::OnTogLang)
        .Method("OnClickBtnControls", &PopupOptions::OnClickBtnControls)
        .Method("OnClickBtnClose", &PopupOptions::OnClickBtnClose);
}

namespace {

// Silently: showing a stored choice must not store it again.
void Show(const engine::Ref<Toggle>& toggle, bool on) {
    if (Toggle* t = toggle.Get()) t->SetIsOn(on, false);
}

void Show(const engine::Ref<Slider>& slider, float value) {
    if (Slider* s = slider.Get()) s->SetValue(value, false);
}

// A toggle missing from the prefab counts as off.
bool IsOn(const engine::Ref<Toggle>& toggle) { return toggle && toggle->IsOn(); }

}  // namespace

// Rounds to the nearest whole per cent, halves away from zero: 0.375 gives 37.5 and so "38%",
// where a plain cast would give 37.
std::string PopupOptions::Percent(float share) { return std::to_string(static_cast<int>(std::lround(share * 100))) + "%"; }

void PopupOptions::Start() {
    LmPopup::Start();
    _showAll();
}

void PopupOptions::_showAll() {
    _showVolumes();
    OptionsMgr& options = OptionsMgr::Instance();
    Show(togShake, LmAudioMgr::Instance().CanShake());
    Show(togFullscreen, options.Fullscreen());
    Show(togAutoPause, options.AutoPause());
    // One mode is compared with all three toggles, so at most one of them is lit.
    const DmgNumberMode mode = options.DmgNumbers();
    Show(togDmgAll, mode == DmgNumberMode::All);
    Show(togDmgLarge, mode == DmgNumberMode::Large);
    Show(togDmgOff, mode == DmgNumberMode::Off);
    // Any language other than English lights the Chinese toggle.
    const bool english = LmI18NMgr::Instance().CurLang() == LmLang::En;
    Show(togLangZh, !english);
    Show(togLangEn, english);
    Show(sldUiScale, static_cast<float>(options.UiScale()));
    _showUiScale(options.UiScale());
}

// Volumes are shares of 1 and the sliders run in per cent: 0.4 lights the toggle, puts the slider
// at 40 and writes "40%". Both channels are redrawn whichever one changed.
void PopupOptions::_showVolumes() {
    const LmAudioMgr& audio = LmAudioMgr::Instance();
    Show(togBgm, audio.BgmVolume() > 0);
    Show(togSound, audio.SoundVolume() > 0);
    Show(sldBgm, audio.BgmVolume() * 100);
    Show(sldSound, audio.SoundVolume() * 100);
    if (engine::ui::Text* t = txtBgm.Get()) t->SetText(Percent(audio.BgmVolume()));
    if (engine::ui::Text* t = txtSound.Get()) t->SetText(Percent(audio.SoundVolume()));
}

void PopupOptions::_showUiScale(int32_t percent) {
    if (engine::ui::Text* t = txtUiScale.Get()) t->SetText(std::to_string(percent) + "%");
}

// A slider at 40 stores 0.4. The redraw then brings the toggle along, so dragging down to 0 turns
// it off without calling OnTogBgm.
void PopupOptions::OnSldBgm() {
    if (Slider* s = sldBgm.Get()) LmAudioMgr::Instance().SetBgmVolume(s->Value() / 100);
    _showVolumes();
}

void PopupOptions::OnSldSound() {
    if (Slider* s = sldSound.Get()) LmAudioMgr::Instance().SetSoundVolume(s->Value() / 100);
    _showVolumes();
}

// The earlier volume is not remembered: music at 0.4, switched off and on again, comes back at 1.
void PopupOptions::OnTogBgm() {
    LmAudioMgr::Instance().SetBgmVolume(IsOn(togBgm) ? 1.0f : 0.0f);
    _showVolumes();
}

void PopupOptions::OnTogSound() {
    LmAudioMgr::Instance().SetSoundVolume(IsOn(togSound) ? 1.0f : 0.0f);
    _showVolumes();
}

void PopupOptions::OnTogShake() { LmAudioMgr::Instance().SetCanShake(IsOn(togShake)); }

void PopupOptions::OnTogFullscreen() { OptionsMgr::Instance().SetFullscreen(IsOn(togFullscreen)); }

void PopupOptions::OnTogAutoPause() { OptionsMgr::Instance().SetAutoPause(IsOn(togAutoPause)); }

void PopupOptions::OnTogDmg() {
    // The group calls this for the toggle going off too: only the lit one counts.
    if (IsOn(togDmgAll)) OptionsMgr::Instance().SetDmgNumbers(DmgNumberMode::All);
    // The modes are tested one by one, so a call during which no toggle is lit stores nothing.
    if (IsOn(togDmgLarge)) OptionsMgr::Instance().SetDmgNumbers(DmgNumberMode::Large);
    if (IsOn(togDmgOff)) OptionsMgr::Instance().SetDmgNumbers(DmgNumberMode::Off);
}

// Like the damage group, acts on the lit toggle and does nothing when neither is lit.
void PopupOptions::OnTogLang() {
    if (IsOn(togLangZh)) LmI18NMgr::Instance().SetLang(LmLang::Zh);
    if (IsOn(togLangEn)) LmI18NMgr::Instance().SetLang(LmLang::En);
}

void PopupOptions::OnClickBtnControls() { LmUiMgr::Instance().AddUI(PopupControls::Prefab, LmEUiLayer::Popup); }

// Rounds to the nearest multiple of UiScaleStep: 87 / 5 is 17.4, so 85; 88 / 5 is 17.6, so 90. The
// text shows the rounded value at once, while the slider keeps its raw one until Update applies
// the scale.
void PopupOptions::OnSldUiScale() {
    Slider* s = sldUiScale.Get();
    if (!s) return;
    const auto snapped = static_cast<int32_t>(std::lround(s->Value() / UiScaleStep) * UiScaleStep);
    _pendingUiScale = snapped;
    _showUiScale(snapped);
}

void PopupOptions::Update() {
    Slider* s = sldUiScale.Get();
    // A negative value means nothing is waiting. Without a slider there is no hold to wait for,
    // and a pending value is applied.
    if (_pendingUiScale < 0 || (s && s->IsHeld())) return;
    OptionsMgr::Instance().SetUiScale(_pendingUiScale);
    // Cleared once applied, or the scale would be set again on every update.
    _pendingUiScale = -1;
    // Read back from the owner, so the slider lands on the scale actually kept; being silent, this
    // does not set a new pending value.
    Show(sldUiScale, static_cast<float>(OptionsMgr::Instance().UiScale()));
}
