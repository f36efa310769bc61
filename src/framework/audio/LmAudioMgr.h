#pragma once
// The one way the game plays sound: a music channel playing one looping or one-pass
// track by asset path, and the sound-effect player. Volumes and the shake switch are
// stored settings ("BgmVolume", "SoundVolume", "CanShake").
//
// Nothing plays before Init (the boot page calls it after login): until then the
// volume setters do nothing and PlayBgm only loads and lets go.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "framework/audio/LmSoundEffect.h"
#include "framework/events/LmSingleton.h"

class LmAudioMgr : public LmSingleton<LmAudioMgr> {
public:
    // Creates the scene nodes "LmAudioBgm" (an audio source) and "LmSoundEffect" (the
    // player) and applies the stored settings. A second call only applies them again.
    void Init();

    float BgmVolume() const { return _bgmVolume; }
    // Clamped to 0..1 (NaN reads as the default, 1), applied and saved; nothing before Init.
    void SetBgmVolume(float volume);
    float SoundVolume() const { return _soundVolume; }
    void SetSoundVolume(float volume);
    // Stored, saved and applied to every camera shake (engine::Camera::SetShakeEnabled).
    void SetCanShake(bool canShake);
    bool CanShake() const { return _canShake; }

    // Fire-and-forget. The same clip as the one set is not restarted (it goes on, or
    // stays stopped); another clip starts from its beginning. Overlapping calls finish
    // in the order their loads do, and the last one wins. A clip that fails to load
    // leaves the music as it was.
    void PlayBgm(std::string addrKey, bool loop);
    void PauseBgm();
    // Plays the music if it is not playing: from where it was paused, or from the start.
    void ResumeBgm();
    void StopBgm();

    void PlaySound(const std::string& addrKey);
    void StopSound(const std::string& addrKey);

    // The players, nullptr before Init.
    engine::AudioSource* BgmSource() const { return _lmAudioBgm.Get(); }
    LmSoundEffect* SoundEffect() const { return _lmSoundEffect.Get(); }

private:
    friend class LmAudioMgrBgm;
    static float ClampVolume(float volume);

    engine::Ref<engine::AudioSource> _lmAudioBgm;
    engine::Ref<LmSoundEffect> _lmSoundEffect;
    float _bgmVolume = 1;
    float _soundVolume = 1;
    bool _canShake = true;
};
