/*
 * Plays one music track and a number of overlapping effects through SDL_mixer. Open starts the
 * device and the destructor closes it; in between, PlayMusic and PlayEffect fetch a clip's decoded
 * data through DecodedOf and decode on first use. That data is stored in the clip and marked with
 * the device's serial, so what another device left there is replaced. _voices runs parallel to the
 * mixing channels and, like _musicClip, holds clips while they may be heard.
 */
#include "engine/backend/sdl/audio/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Clamps to 0..1, then rounds to the mixer's 0..128 scale: 0.7 gives 89.6 and becomes 90. The
// clamp also matters because SDL_mixer takes a negative volume as a query and changes nothing.
int MixVolume(float v) { return static_cast<int>((v < 0 ? 0 : v > 1 ? 1 : v) * MIX_MAX_VOLUME + 0.5f); }

// Starts at 1, so the default serial 0 does not pass for an opened device.
uint32_t NextSerial() {
    static uint32_t serial = 0;
    return ++serial;
}

}  // namespace

// What a clip decodes to on one device. Freed with the clip, never while mixed: voices
// and the music hold the clip while they may still play.
struct MixerAudio::Decoded {
    uint32_t Serial = 0;
    Mix_Chunk* Chunk = nullptr;
    Mix_Music* Music = nullptr;
    bool ChunkFailed = false, MusicFailed = false;
    ~Decoded() {
        if (Music) Mix_FreeMusic(Music);
        if (Chunk) Mix_FreeChunk(Chunk);
    }
};

std::unique_ptr<MixerAudio> MixerAudio::Open() {
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("audio: no audio subsystem (") + SDL_GetError() + "); playing silently");
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    // Allowing any change lets the device keep its own format, to which the mixer converts clips.
    // A buffer of 1024 samples at 44100 Hz adds about 23 ms of delay.
    if (Mix_OpenAudioDevice(44100, MIX_DEFAULT_FORMAT, 2, 1024, nullptr, SDL_AUDIO_ALLOW_ANY_CHANGE) != 0) {
        Log::Info(std::string("audio: no device (") + Mix_GetError() + "); playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Log::Info(std::string("audio: ") + (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") + " device open");
    std::unique_ptr<MixerAudio> mixer(new MixerAudio());
    mixer->_serial = NextSerial();
    // Sized by what the mixer really allocated, so an index into _voices is also a channel number.
    mixer->_voices.resize(static_cast<size_t>(Mix_AllocateChannels(16)));
    return mixer;
}

MixerAudio::~MixerAudio() {
    // Playback stops before the clips are released, because letting go of the last holder frees
    // data the mixer could still be reading.
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    _voices.clear();
    _musicClip.reset();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The result belongs to the clip, so it is valid just while the caller holds the clip. A null clip
// gives null.
MixerAudio::Decoded* MixerAudio::DecodedOf(const AudioClipPtr& clip) {
    if (!clip) return nullptr;
    auto* decoded = static_cast<Decoded*>(clip->BackendData.get());
    if (!decoded || decoded->Serial != _serial) {
        auto fresh = std::make_shared<Decoded>();
        fresh->Serial = _serial;
        decoded = fresh.get();
        clip->BackendData = std::move(fresh);
    }
    return decoded;
}

void MixerAudio::PlayMusic(uint32_t owner, const AudioClipPtr& clip, bool loop, float volume) {
    Mix_HaltMusic();
    _musicOwner = owner;
    AudioClipPtr previous = std::move(_musicClip);  // freed only once halted
    _musicClip = clip;
    Decoded* d = DecodedOf(clip);
    // A null clip therefore just stops the music, with the new owner already recorded.
    if (!d) return;
    if (!d->Music && !d->MusicFailed) {
        // The stream reads clip->Bytes in place, so they must stay unchanged while the music is in
        // use. The 1 passed below makes the mixer close rw. Empty bytes give a null rw and count
        // as a failed decode.
        SDL_RWops* rw = SDL_RWFromConstMem(clip->Bytes.data(), static_cast<int>(clip->Bytes.size()));
        d->Music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
        if (!d->Music) {
            d->MusicFailed = true;
            Log::Warning("audio: cannot decode music " + clip->Name + ": " + Mix_GetError());
        }
    }
    if (!d->Music) return;
    Mix_VolumeMusic(MixVolume(volume));
    Mix_PlayMusic(d->Music, loop ? -1 : 0);
}

void MixerAudio::PauseMusic() { Mix_PauseMusic(); }
void MixerAudio::ResumeMusic() { Mix_ResumeMusic(); }
void MixerAudio::StopMusic() { Mix_HaltMusic(); }
void MixerAudio::SetMusicVolume(float volume) { Mix_VolumeMusic(MixVolume(volume)); }
bool MixerAudio::IsMusicPlaying() const { return _musicClip && Mix_PlayingMusic() && !Mix_PausedMusic(); }

int MixerAudio::FreeChannel() {
    for (size_t ch = 0; ch < _voices.size(); ++ch) {
        if (Mix_Playing(static_cast<int>(ch))) continue;
        // The old effect has ended, so its hold on the clip is dropped here.
        _voices[ch] = Voice{};
        return static_cast<int>(ch);
    }
    if (static_cast<int>(_voices.size()) >= MaxChannels) return -1;
    int first = static_cast<int>(_voices.size());
    // Doubles the channels up to the limit: 16, 32, 64. With 16 busy it grows to 32 and returns
    // 16, the first new one; if the mixer grants no more, the result is -1.
    _voices.resize(static_cast<size_t>(Mix_AllocateChannels(first * 2 < MaxChannels ? first * 2 : MaxChannels)));
    return first < static_cast<int>(_voices.size()) ? first : -1;
}

void MixerAudio::PlayEffect(uint32_t group, const AudioClipPtr& clip, float sourceVolume, float scale) {
    Decoded* d = DecodedOf(clip);
    if (!d) return;
    if (!d->Chunk && !d->ChunkFailed) {
        SDL_RWops* rw = SDL_RWFromConstMem(clip->Bytes.data(), static_cast<int>(clip->Bytes.size()));
        d->Chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!d->Chunk) {
            d->ChunkFailed = true;
            Log::Warning("audio: cannot decode sound " + clip->Name + ": " + Mix_GetError());
        }
    }
    if (!d->Chunk) return;
    int ch = FreeChannel();
    if (ch < 0) return;
    Mix_Volume(ch, MixVolume(sourceVolume * scale));
    if (Mix_PlayChannel(ch, d->Chunk, 0) < 0) return;
    // Recorded once the channel really plays. Scale is kept apart so that SetEffectsVolume can
    // apply a new group volume to it.
    _voices[static_cast<size_t>(ch)] = Voice{clip, group, scale};
}

// An empty voice has Group 0 by default, so the Clip test keeps it from matching group 0.
void MixerAudio::StopEffects(uint32_t group) {
    for (size_t ch = 0; ch < _voices.size(); ++ch)
        if (_voices[ch].Group == group && _voices[ch].Clip) {
            Mix_HaltChannel(static_cast<int>(ch));
            _voices[ch] = Voice{};
        }
}

// The group volume is multiplied by each voice's own Scale: 0.8 with a Scale of 0.5 gives 0.4,
// mixer level 51.
void MixerAudio::SetEffectsVolume(uint32_t group, float volume) {
    for (size_t ch = 0; ch < _voices.size(); ++ch)
        if (_voices[ch].Group == group && _voices[ch].Clip) Mix_Volume(static_cast<int>(ch), MixVolume(volume * _voices[ch].Scale));
}

}  // namespace engine
