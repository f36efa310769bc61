#pragma once
// Recognises a sound file (WAV: "RIFF....WAVE"; Ogg Vorbis or Opus: "OggS") and reads its
// length from the headers. The samples themselves are decoded by the audio backend.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioClipDecoder {
public:
    // nullptr (and *error) when the bytes are neither WAV nor Ogg.
    static std::shared_ptr<const AudioClip> Decode(std::vector<uint8_t> bytes, const std::string& name,
                                                   std::string* error);
    // Seconds of one pass, 0 when the headers do not say (truncated or unusual files).
    static float WavLength(const std::vector<uint8_t>& bytes);
    static float OggLength(const std::vector<uint8_t>& bytes);
};

}  // namespace engine
