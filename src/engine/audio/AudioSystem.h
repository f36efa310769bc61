#pragma once
// Which backend plays: the silent one until a device is opened, and again after a
// failure or Close. The window mode calls OpenDevice at start; headless mode never does,
// so it opens no audio device at all. A test reset closes the device and starts a fresh
// silent backend, so every test begins with an empty record.
#include <cstdint>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentAudio;

class AudioSystem {
public:
    static AudioBackend& Backend();
    // Tries the default device through SDL's mixer; false leaves the silent backend
    // playing (one log line says why). Idempotent once open.
    static bool OpenDevice();
    // Back to a fresh silent backend (closing the device if it was open).
    static void Close();
    // The silent backend when it is the one playing, else nullptr.
    static SilentAudio* Silent();
    // A new id for a source (never 0).
    static uint32_t NewSourceId();
    // Changes whenever the backend is replaced, so sources can tell that what they
    // started is gone with the old one.
    static uint32_t BackendSerial();
};

}  // namespace engine
