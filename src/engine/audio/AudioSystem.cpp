/*
 * Holds the one current backend and swaps it between silent and device output. Each swap raises
 * Serial, and Silent is non-null exactly while the silent backend is installed, so it also tells
 * whether a device is open.
 */
#include "engine/audio/AudioSystem.h"

#include <memory>

#include "engine/audio/SilentAudio.h"
#include "engine/backend/sdl/audio/MixerAudio.h"
#include "engine/core/TestReset.h"

namespace engine {
namespace {

struct State {
    std::unique_ptr<AudioBackend> Backend = std::make_unique<SilentAudio>();
    // Reads Backend, so it must stay declared after it: members are initialised in declaration
    // order.
    SilentAudio* Silent = static_cast<SilentAudio*>(Backend.get());
    uint32_t NextSource = 0;
    uint32_t Serial = 1;
};

// Never destroyed: sources stop their sounds from destructors that may run at exit.
State& Current() {
    static State* state = [] {
        auto* s = new State();
        TestReset::Register([] { AudioSystem::Close(); });
        return s;
    }();
    return *state;
}

}  // namespace

AudioBackend& AudioSystem::Backend() { return *Current().Backend; }

bool AudioSystem::OpenDevice() {
    State& s = Current();
    if (!s.Silent) return true;
    // Opened before anything is replaced, so a failure leaves the silent backend and its record
    // untouched.
    std::unique_ptr<MixerAudio> mixer = MixerAudio::Open();
    if (!mixer) return false;
    s.Backend = std::move(mixer);
    s.Silent = nullptr;
    ++s.Serial;
    return true;
}

void AudioSystem::Close() {
    State& s = Current();
    s.Backend.reset();
    auto silent = std::make_unique<SilentAudio>();
    s.Silent = silent.get();
    s.Backend = std::move(silent);
    ++s.Serial;
}

uint32_t AudioSystem::BackendSerial() { return Current().Serial; }

SilentAudio* AudioSystem::Silent() { return Current().Silent; }

uint32_t AudioSystem::NewSourceId() {
    uint32_t& next = Current().NextSource;
    // Skips 0 when the counter wraps, since 0 stands for no owner.
    if (++next == 0) ++next;
    return next;
}

}  // namespace engine
