/*
 * Maps one source's controls onto the shared backend, where its id marks both its music and its
 * group of effects. The music channel can pass to another source without this one being told, so
 * ownership is asked of the backend each time instead of being remembered.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Math.h"

namespace engine {

AudioSource::AudioSource() : _id(AudioSystem::NewSourceId()) {}

AudioSource::~AudioSource() {
    // The destructor, not OnDestroy: a source that never woke may still have played.
    Stop();
    StopOneShots();
}

void AudioSource::OnDisable() {
    Stop();
    StopOneShots();
}

bool AudioSource::OwnsMusic() const { return AudioSystem::Backend().MusicOwner() == _id; }

void AudioSource::SetClip(AudioClipPtr clip) {
    if (clip == _clip) return;
    // Must run while the old clip still holds the channel; one-shots play on.
    Stop();
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    _volume = Clamp01(volume);
    AudioBackend& backend = AudioSystem::Backend();
    if (OwnsMusic()) backend.SetMusicVolume(_volume);
    backend.SetEffectsVolume(_id, _volume);
}

void AudioSource::Play() {
    AudioBackend& backend = AudioSystem::Backend();
    // A paused track resumes only if this source still owns the channel. If another source has
    // played since, the clip starts from its beginning.
    if (_paused && OwnsMusic()) {
        _paused = false;
        backend.ResumeMusic();
        return;
    }
    _paused = false;
    if (!_clip) return;
    backend.PlayMusic(_id, _clip, _loop, _volume);
}

void AudioSource::Pause() {
    if (!IsPlaying()) return;
    _paused = true;
    AudioSystem::Backend().PauseMusic();
}

void AudioSource::Stop() {
    _paused = false;
    // Without the ownership test this would cut off another source's music.
    if (OwnsMusic()) AudioSystem::Backend().StopMusic();
}

bool AudioSource::IsPlaying() const { return OwnsMusic() && !_paused && AudioSystem::Backend().IsMusicPlaying(); }

bool AudioSource::IsPaused() const { return _paused && OwnsMusic(); }

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip) return;
    AudioSystem::Backend().PlayEffect(_id, clip, _volume, volumeScale);
    // Ties the one-shots to this backend; after a replacement the serials differ and StopOneShots
    // has nothing to do.
    _oneShotSerial = AudioSystem::BackendSerial();
}

void AudioSource::StopOneShots() {
    // Nothing to stop when no one-shot was played on the current backend.
    if (_oneShotSerial != AudioSystem::BackendSerial()) return;
    _oneShotSerial = 0;
    AudioSystem::Backend().StopEffects(_id);
}

}  // namespace engine
