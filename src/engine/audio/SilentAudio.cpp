/*
 * Plays nothing, but keeps the music state a real device would have and records each request as an
 * event. The position is computed on demand from the unscaled clock: time banked in _playedBefore
 * plus the time since _startedAt, so no update call is needed.
 */
#include "engine/audio/SilentAudio.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {

void SilentAudio::PlayMusic(uint32_t owner, const AudioClipPtr& clip, bool loop, float volume) {
    _clip = clip;
    _owner = owner;
    _loop = loop;
    _volume = volume;
    _started = clip != nullptr;
    _paused = false;
    _startedAt = Time::UnscaledTimeSinceStart();
    _playedBefore = 0;
    Record({EventKind::MusicPlay, clip ? clip->Name : "", owner, loop, volume});
}

void SilentAudio::PauseMusic() {
    if (!_started || _paused) return;
    // Elapsed must be read before _paused is set, because once paused it returns the old
    // _playedBefore. Started at 10 s and paused at 13 s, this banks 3; resumed at 20 s, the track
    // stands at 5 when the clock reads 22.
    _playedBefore = Elapsed();
    _paused = true;
    Record({EventKind::MusicPause, _clip ? _clip->Name : "", _owner, _loop, _volume});
}

void SilentAudio::ResumeMusic() {
    if (!_started || !_paused) return;
    _paused = false;
    _startedAt = Time::UnscaledTimeSinceStart();
    Record({EventKind::MusicResume, _clip ? _clip->Name : "", _owner, _loop, _volume});
}

void SilentAudio::StopMusic() {
    if (!_started) return;
    _started = false;
    _paused = false;
    Record({EventKind::MusicStop, _clip ? _clip->Name : "", _owner, _loop, _volume});
}

double SilentAudio::Elapsed() const {
    if (!_started) return 0;
    return _paused ? _playedBefore : _playedBefore + (Time::UnscaledTimeSinceStart() - _startedAt);
}

bool SilentAudio::Ended() const {
    // A looping track never ends, nor does one whose length is unknown (0).
    return _started && !_loop && _clip && _clip->LengthSeconds > 0 && Elapsed() >= _clip->LengthSeconds;
}

bool SilentAudio::IsMusicPlaying() const { return _started && !_paused && !Ended(); }

SilentAudio::MusicState SilentAudio::Music() const {
    MusicState state;
    state.Clip = _clip ? _clip->Name : "";
    state.Loop = _loop;
    state.Volume = _volume;
    state.Playing = IsMusicPlaying();
    state.Paused = _started && _paused;
    double elapsed = Elapsed();
    float length = _clip ? _clip->LengthSeconds : 0;
    // With a 4 second clip and 10 seconds elapsed, a loop reports position 2 and a single pass
    // stays at 4. An unknown length leaves the elapsed time as it is, which also avoids fmod by
    // zero.
    if (length > 0) elapsed = _loop ? std::fmod(elapsed, length) : std::min<double>(elapsed, length);
    state.Position = static_cast<float>(elapsed);
    return state;
}

void SilentAudio::PlayEffect(uint32_t group, const AudioClipPtr& clip, float sourceVolume, float scale) {
    Record({EventKind::EffectPlay, clip ? clip->Name : "", group, false, sourceVolume * scale});
}

void SilentAudio::StopEffects(uint32_t group) { Record({EventKind::EffectStop, "", group, false, 0}); }

void SilentAudio::Record(Event event) {
    // Counted before the event is moved into the queue, as the move may empty its Clip. The counts
    // and _recorded cover events the window has already dropped.
    if (event.Kind == EventKind::EffectPlay) ++_effectsPlayed[event.Clip];
    ++_recorded;
    _events.push_back(std::move(event));
    if (_events.size() > EventWindow) _events.pop_front();
}

void SilentAudio::ClearEvents() {
    _events.clear();
    _recorded = 0;
    _effectsPlayed.clear();
}

int SilentAudio::EffectsPlayed(const std::string& clip) const {
    auto it = _effectsPlayed.find(clip);
    return it == _effectsPlayed.end() ? 0 : it->second;
}

}  // namespace engine
