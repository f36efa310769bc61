#include "framework/audio/LmSoundEffect.h"

#include <cmath>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/task/TaskScheduler.h"
#include "framework/res/LmResUtils.h"

using engine::AudioClipPtr;
using engine::AudioSource;

namespace {

// Float equality within the tolerance the engines of the genre use for volumes.
bool Approximately(float a, float b) {
    float scale = std::fmax(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::fmax(1e-6f * scale, 1.1920929e-7f * 8);
}

}  // namespace

// The load started by a path's first request; the player may be gone when it ends.
class LmSoundEffectLoad {
public:
    static engine::Task<void> Run(engine::Ref<LmSoundEffect> player, std::string addrKey) {
        AudioClipPtr clip = co_await LmResUtils::Load<engine::AudioClip>(addrKey);
        if (!clip) co_return;
        if (!player.IsAlive()) {
            LmResUtils::Release(clip);
            co_return;
        }
        player->OnClipLoaded(addrKey, std::move(clip));
    }
};

void LmSoundEffect::SetVolume(float volume) {
    if (Approximately(volume, _volume)) return;
    _volume = volume;
    for (auto& [path, source] : _audioSourceDict)
        if (source.IsAlive()) source->SetVolume(_volume);
}

void LmSoundEffect::PlaySound(const std::string& addrKey) {
    if (_volume <= 0) return;
    if (CooldownLeft(addrKey) > 0) return;
    auto it = _audioSourceDict.find(addrKey);
    if (it == _audioSourceDict.end()) {
        AudioSource* source = GetNode()->AddComponent<AudioSource>();
        source->SetVolume(_volume);
        _audioSourceDict.emplace(addrKey, source);
        engine::Spawn(LmSoundEffectLoad::Run(this, addrKey));
        return;
    }
    auto clip = _clipDict.find(addrKey);
    if (clip == _clipDict.end() || !it->second.IsAlive()) return;
    PlayOnce(*it->second, addrKey, clip->second);
}

void LmSoundEffect::OnClipLoaded(const std::string& addrKey, AudioClipPtr clip) {
    AudioClipPtr& cached = _clipDict[addrKey];
    if (cached) {
        LmResUtils::Release(clip);  // cached already (the path was filed again after a stop)
        clip = cached;
    } else {
        cached = clip;
    }
    auto it = _audioSourceDict.find(addrKey);
    // Turned down to 0 while it loaded: kept for later, not played.
    if (it == _audioSourceDict.end() || !it->second.IsAlive() || _volume <= 0) return;
    PlayOnce(*it->second, addrKey, clip);
}

void LmSoundEffect::PlayOnce(AudioSource& source, const std::string& addrKey, const AudioClipPtr& clip) {
    // The source already stands at the sound volume; scaling the one-shot by it again
    // would play it at the square.
    source.PlayOneShot(clip, 1);
    _soundCdDict[addrKey] = SoundForceCd;
}

void LmSoundEffect::StopSound(const std::string& addrKey) {
    auto it = _audioSourceDict.find(addrKey);
    if (it == _audioSourceDict.end()) return;
    if (!it->second.IsAlive()) {
        _audioSourceDict.erase(it);
        return;
    }
    it->second->StopOneShots();
}

float LmSoundEffect::CooldownLeft(const std::string& addrKey) const {
    auto it = _soundCdDict.find(addrKey);
    return it == _soundCdDict.end() ? 0 : it->second;
}

AudioSource* LmSoundEffect::SourceOf(const std::string& addrKey) const {
    auto it = _audioSourceDict.find(addrKey);
    return it == _audioSourceDict.end() ? nullptr : it->second.Get();
}

void LmSoundEffect::Update() {
    float dt = engine::Time::UnscaledDeltaTime();
    for (auto it = _soundCdDict.begin(); it != _soundCdDict.end();) {
        it->second -= dt;
        it = it->second <= 0 ? _soundCdDict.erase(it) : std::next(it);
    }
}
