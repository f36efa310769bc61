/*
 * Keeps two toggles in step with the audio manager's volumes and counts taps towards wiping the
 * save. The volumes lead: _showToggles copies them into the toggles in Start and at each Update,
 * and the toggle handlers write a changed toggle back as a volume.
 */
#include "meta/home/PopupSetting.h"

#include "engine/platform/Application.h"
#include "framework/audio/LmAudioMgr.h"
#include "framework/i18n/LmI18NMgr.h"
#include "framework/save/LmSaveMgr.h"
#include "framework/ui/LmUiMgr.h"
#include "meta/options/PopupOptions.h"

void PopupSetting::Reflect(engine::ClassBuilder<PopupSetting>& c) {
    c.Base("LmPopup")
        .Field("togBgm", &PopupSetting::togBgm)
        .Field("togSound", &PopupSetting::togSound)
        .Method("OnClickTogBgm", &PopupSetting::OnClickTogBgm)
        .Method("OnClickTogSound", &PopupSetting::OnClickTogSound)
        .Method("OnClickBtnClear", &PopupSetting::OnClickBtnClear)
        .Method("OnClickBtnOptions", &PopupSetting::OnClickBtnOptions);
}

std::string PopupSetting::ClearTips(int32_t tapsLeft) {
    // The number fills #0; after the first of three taps it is 2.
    return LmI18NMgr::Instance().Format("再点击#0次将清除存档并退出游戏", {std::to_string(tapsLeft)});
}

void PopupSetting::Start() {
    LmPopup::Start();
    _clearClickCount = 0;
    _showToggles();
}

void PopupSetting::Update() {
    _showToggles();  // the options page over it may have moved the volumes
}

void PopupSetting::_showToggles() {
    const LmAudioMgr& audio = LmAudioMgr::Instance();
    // Silently: showing the settings must not write them back.
    if (engine::ui::Toggle* tog = togBgm.Get()) tog->SetIsOn(audio.BgmVolume() > 0, false);
    if (engine::ui::Toggle* tog = togSound.Get()) tog->SetIsOn(audio.SoundVolume() > 0, false);
}

void PopupSetting::OnClickTogBgm() {
    // A toggle knows just full and silent: with the volume at 0.3 it shows on, and switching it
    // off and on again gives 1.0.
    if (engine::ui::Toggle* tog = togBgm.Get()) LmAudioMgr::Instance().SetBgmVolume(tog->IsOn() ? 1.0f : 0.0f);
}

void PopupSetting::OnClickTogSound() {
    if (engine::ui::Toggle* tog = togSound.Get()) LmAudioMgr::Instance().SetSoundVolume(tog->IsOn() ? 1.0f : 0.0f);
}

void PopupSetting::OnClickBtnClear() {
    // Once wiped, the game is on its way out: nothing more may touch the store.
    if (_clearClickCount >= ClearTaps) return;
    // Counted before the tip is built, so the three taps announce 2, 1 and 0 left, and the third
    // goes on to the wipe.
    ++_clearClickCount;
    LmUiMgr::Instance().ShowTipsBar(ClearTips(ClearTaps - _clearClickCount), 2);
    if (_clearClickCount < ClearTaps) return;
    LmSaveMgr::Instance().ClearAll();
    engine::Application::Quit();
}

void PopupSetting::OnClickBtnOptions() {
    LmUiMgr::Instance().AddUI(PopupOptions::Prefab, LmEUiLayer::Popup);
}
