#pragma once
// The backend over SDL_mixer: music streams through Mix_Music, effects are chunks on
// mixing channels (grown on demand up to MaxChannels; beyond that a new effect is
// dropped). Clips are decoded on first use and the decoded form lives with the clip.
// A clip that cannot be decoded plays as silence (one warning per clip).
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace engine {

class MixerAudio : public AudioBackend {
public:
    static constexpr int MaxChannels = 64;

    // Opens the default device; nullptr (and one log line) when there is none.
    static std::unique_ptr<MixerAudio> Open();
    ~MixerAudio() override;

    const char* Name() const override { return "sdl_mixer"; }
    void PlayMusic(uint32_t owner, const AudioClipPtr& clip, bool loop, float volume) override;
    void PauseMusic() override;
    void ResumeMusic() override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    uint32_t MusicOwner() const override { return _musicOwner; }
    bool IsMusicPlaying() const override;
    void PlayEffect(uint32_t group, const AudioClipPtr& clip, float sourceVolume, float scale) override;
    void StopEffects(uint32_t group) override;
    void SetEffectsVolume(uint32_t group, float volume) override;

private:
    struct Voice {
        AudioClipPtr Clip;  // keeps the chunk alive while the channel may still mix it
        uint32_t Group = 0;
        float Scale = 1;
    };
    struct Decoded;

    MixerAudio() = default;
    Decoded* DecodedOf(const AudioClipPtr& clip);
    int FreeChannel();

    AudioClipPtr _musicClip;  // keeps the music's bytes alive while it streams
    uint32_t _musicOwner = 0;
    std::vector<Voice> _voices;  // by channel
    uint32_t _serial = 0;        // tells this device's decoded data from another's
};

}  // namespace engine
