#pragma once
// The backend without a device (headless runs, tests, a machine without sound): plays
// nothing and records what the game asks for, so tests can assert it. The record is a
// window of the latest events plus running totals, so a headless run of any length
// holds its memory flat. Its
// music clock is the engine's unscaled time, so a one-pass track ends after its length
// exactly as frames advance, never in wall-clock time.
#include <cstddef>
#include <deque>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentAudio : public AudioBackend {
public:
    enum class EventKind { MusicPlay, MusicPause, MusicResume, MusicStop, EffectPlay, EffectStop };
    struct Event {
        EventKind Kind;
        std::string Clip;  // "" where no clip applies
        uint32_t Source = 0;
        bool Loop = false;
        float Volume = 0;  // the volume the sound starts at (source volume times scale)
    };
    struct MusicState {
        std::string Clip;  // the current track, "" when none was played
        bool Loop = false;
        float Volume = 1;
        bool Playing = false;
        bool Paused = false;
        float Position = 0;  // seconds into the track (within the current pass)
    };

    const char* Name() const override { return "silent"; }
    void PlayMusic(uint32_t owner, const AudioClipPtr& clip, bool loop, float volume) override;
    void PauseMusic() override;
    void ResumeMusic() override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override { _volume = volume; }
    uint32_t MusicOwner() const override { return _owner; }
    bool IsMusicPlaying() const override;
    void PlayEffect(uint32_t group, const AudioClipPtr& clip, float sourceVolume, float scale) override;
    void StopEffects(uint32_t group) override;
    void SetEffectsVolume(uint32_t group, float volume) override { (void)group, (void)volume; }

    // Events kept in the window; older ones are dropped (their totals stay).
    static constexpr size_t EventWindow = 1024;
    // The latest events (at most EventWindow), oldest first.
    const std::deque<Event>& Events() const { return _events; }
    // Every event since the start or the last ClearEvents, the dropped ones included.
    size_t EventsRecorded() const { return _recorded; }
    // Forgets the window and the totals.
    void ClearEvents();
    MusicState Music() const;
    // Effects of that clip name started so far (a running total, not only the window).
    int EffectsPlayed(const std::string& clip) const;

private:
    double Elapsed() const;  // seconds the current track has played
    bool Ended() const;
    void Record(Event event);

    std::deque<Event> _events;
    size_t _recorded = 0;
    // Effects started, by clip name: bounded by the game's distinct clips.
    std::unordered_map<std::string, int> _effectsPlayed;
    AudioClipPtr _clip;
    uint32_t _owner = 0;
    bool _loop = false;
    float _volume = 1;
    bool _started = false;  // PlayMusic happened and no StopMusic since
    bool _paused = false;
    double _startedAt = 0;  // unscaled time the current run began
    double _playedBefore = 0;  // seconds played before the current run (pauses)
};

}  // namespace engine
