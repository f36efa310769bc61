/*
 * Plays one background track and the sound effects through two nodes that Init creates, and keeps
 * both volumes and the shake switch in the save. Init passes each stored setting through its
 * setter, which applies it and writes it back. Without the players, the volume, pause, stop and
 * sound calls do nothing.
 */
#include "framework/audio/LmAudioMgr.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/task/TaskScheduler.h"
#include "framework/res/LmResUtils.h"
#include "engine/render/Camera.h"
#include "framework/save/LmSaveMgr.h"
#include "framework/save/SaveOption.h"

using engine::AudioClipPtr;

// The asynchronous part of PlayBgm.
class LmAudioMgrBgm {
public:
    // The key is taken by value because the coroutine can outlive the caller's string while it
    // waits for the load.
    static engine::Task<void> Run(std::string addrKey, bool loop) {
        AudioClipPtr clip = co_await LmResUtils::Load<engine::AudioClip>(addrKey);
        if (!clip) co_return;
        // Looked up after the wait, since the player may have gone meanwhile; the loaded clip is
        // then given back, as no source holds it.
        engine::AudioSource* source = LmAudioMgr::Instance()._lmAudioBgm.Get();
        if (!source || source->IsDestroying()) {
            LmResUtils::Release(clip);
            co_return;
        }
        // One release per load: the clip set now gives back its load whatever follows.
        LmResUtils::Release(source->Clip());
        // Asking for the track already set does not restart it.
        if (source->Clip() == clip) co_return;
        source->SetClip(std::move(clip));
        source->SetLoop(loop);
        source->Play();
    }
};

float LmAudioMgr::ClampVolume(float volume) {
    // NaN fails both comparisons below and would pass through unchanged. Otherwise -0.5 becomes 0
    // and 1.7 becomes 1.
    if (std::isnan(volume)) return 1;
    return volume < 0 ? 0 : (volume > 1 ? 1 : volume);
}

void LmAudioMgr::Init() {
    ISave& save = LmSaveMgr::Instance();
    // A repeated Init keeps a living player. It must exist before SetBgmVolume, which otherwise
    // returns without storing the volume.
    if (!_lmAudioBgm.IsAlive()) _lmAudioBgm = engine::Node::Create("LmAudioBgm")->AddComponent<engine::AudioSource>();
    // A stored value out of range or of another type is the default (with a warning).
    SetBgmVolume(SaveOption::LoadFloat(save, "BgmVolume", 0, 1, 1));
    if (!_lmSoundEffect.IsAlive()) _lmSoundEffect = engine::Node::Create("LmSoundEffect")->AddComponent<LmSoundEffect>();
    SetSoundVolume(SaveOption::LoadFloat(save, "SoundVolume", 0, 1, 1));
    SetCanShake(SaveOption::LoadBool(save, "CanShake", true));
}

void LmAudioMgr::SetBgmVolume(float volume) {
    engine::AudioSource* source = _lmAudioBgm.Get();
    if (!source) return;
    _bgmVolume = ClampVolume(volume);
    source->SetVolume(_bgmVolume);
    LmSaveMgr::Instance().SaveFloat("BgmVolume", _bgmVolume);
}

void LmAudioMgr::SetSoundVolume(float volume) {
    LmSoundEffect* player = _lmSoundEffect.Get();
    if (!player) return;
    _soundVolume = ClampVolume(volume);
    player->SetVolume(_soundVolume);
    LmSaveMgr::Instance().SaveFloat("SoundVolume", _soundVolume);
}

void LmAudioMgr::SetCanShake(bool canShake) {
    _canShake = canShake;
    engine::Camera::SetShakeEnabled(canShake);  // every camera shake obeys the one switch
    LmSaveMgr::Instance().SaveBool("CanShake", _canShake);
}

// Returns without waiting for the clip; the music starts once it is loaded.
void LmAudioMgr::PlayBgm(std::string addrKey, bool loop) { engine::Spawn(LmAudioMgrBgm::Run(std::move(addrKey), loop)); }

void LmAudioMgr::PauseBgm() {
    if (engine::AudioSource* source = _lmAudioBgm.Get()) source->Pause();
}

void LmAudioMgr::ResumeBgm() {
    engine::AudioSource* source = _lmAudioBgm.Get();
    if (source && !source->IsPlaying()) source->Play();
}

void LmAudioMgr::StopBgm() {
    if (engine::AudioSource* source = _lmAudioBgm.Get()) source->Stop();
}

void LmAudioMgr::PlaySound(const std::string& addrKey) {
    if (LmSoundEffect* player = _lmSoundEffect.Get()) player->PlaySound(addrKey);
}

void LmAudioMgr::StopSound(const std::string& addrKey) {
    if (LmSoundEffect* player = _lmSoundEffect.Get()) player->StopSound(addrKey);
}
