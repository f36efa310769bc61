#pragma once
// A sound source on a node. Play() is for music: it plays the source's clip on the one
// music channel (another source's Play takes the channel over, and this source then
// reads as not playing). PlayOneShot is for effects: any number overlap, on this source's
// group. Destroying or disabling the source stops both.
//
// Play() resumes a paused track where it was; otherwise it starts the clip from the
// beginning. Changing the clip stops the source's music.
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    const AudioClipPtr& Clip() const { return _clip; }
    void SetClip(AudioClipPtr clip);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    float Volume() const { return _volume; }
    // Clamped to 0..1; applies at once to the source's music and its playing effects.
    void SetVolume(float volume);

    void Play();
    void Pause();
    void Stop();
    bool IsPlaying() const;
    bool IsPaused() const;

    // One pass of clip at Volume() * volumeScale.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1);
    // Ends this source's one-shots (not its music).
    void StopOneShots();

    uint32_t SourceId() const { return _id; }
    void OnDisable() override;

private:
    bool OwnsMusic() const;

    uint32_t _id;
    AudioClipPtr _clip;
    bool _loop = false;
    float _volume = 1;
    bool _paused = false;
    uint32_t _oneShotSerial = 0;  // backend that played this source's last one-shot, 0 once stopped
};

}  // namespace engine
