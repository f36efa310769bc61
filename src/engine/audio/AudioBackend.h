#pragma once
// The narrow contract every audio backend meets: one music track at a time, owned by one
// source, and any number of one-shot effects grouped by the source that started them.
// Volumes are 0..1. Backends never call back into the game: the dummy and real devices
// run on their own clocks, so game logic must not wait on them.
#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;

    // Starts clip from its beginning for `owner`, replacing whatever music played.
    virtual void PlayMusic(uint32_t owner, const AudioClipPtr& clip, bool loop, float volume) = 0;
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    // The source whose music is current (playing, paused or ended), 0 for none.
    virtual uint32_t MusicOwner() const = 0;
    // Started, not paused, not stopped, and (one pass only) not yet at its end.
    virtual bool IsMusicPlaying() const = 0;

    // One pass of clip at sourceVolume * scale, overlapping whatever else plays.
    virtual void PlayEffect(uint32_t group, const AudioClipPtr& clip, float sourceVolume, float scale) = 0;
    // Ends every effect of the group.
    virtual void StopEffects(uint32_t group) = 0;
    // Effects of the group still playing go on at volume * their scale.
    virtual void SetEffectsVolume(uint32_t group, float volume) = 0;
};

}  // namespace engine
