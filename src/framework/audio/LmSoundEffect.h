#pragma once
// Plays short clips by asset path: one audio source per path (all on this node), each
// clip loaded once and kept for the run, and a 0.1 s cooldown per path after it starts,
// counted in unscaled time so it runs out during a pause too.
//
// Volume: every source is kept at the sound volume (also the ones made after a change,
// so a clip's loudness does not depend on when it was first played) and each one-shot
// plays at its source's volume, unscaled: a volume of 0.5 sounds at 0.5, and a change
// reaches the one-shots still playing.
#include <string>
#include <unordered_map>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

class LmSoundEffect : public engine::Component {
public:
    static constexpr float SoundForceCd = 0.1f;

    // Ignored when within float tolerance of the current volume; otherwise applied to
    // every source.
    void SetVolume(float volume);
    float Volume() const { return _volume; }
    // Nothing at volume 0 or while the path cools down. The first request for a path
    // files its source and loads the clip; it plays when the clip arrives, and requests
    // made while it loads do nothing.
    void PlaySound(const std::string& addrKey);
    // Ends every one-shot of the path.
    void StopSound(const std::string& addrKey);

    // Cooldown left for the path, 0 when none.
    float CooldownLeft(const std::string& addrKey) const;
    int SourceCount() const { return static_cast<int>(_audioSourceDict.size()); }
    engine::AudioSource* SourceOf(const std::string& addrKey) const;

    void Update() override;

private:
    friend class LmSoundEffectLoad;
    void OnClipLoaded(const std::string& addrKey, engine::AudioClipPtr clip);
    void PlayOnce(engine::AudioSource& source, const std::string& addrKey, const engine::AudioClipPtr& clip);

    std::unordered_map<std::string, engine::Ref<engine::AudioSource>> _audioSourceDict;
    std::unordered_map<std::string, engine::AudioClipPtr> _clipDict;
    std::unordered_map<std::string, float> _soundCdDict;
    float _volume = 0;  // nothing plays until the manager sets the stored volume
};
