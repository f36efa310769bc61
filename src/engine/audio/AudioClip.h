#pragma once
// A sound as the asset loader delivers it: the file's encoded bytes (WAV or Ogg), shared
// by every source that plays it. Backends decode on first use and keep their decoded
// form in BackendData, so a clip is decoded once per backend and freed with the clip.
// Header-only: the asset loader builds clips without linking the audio module.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class AudioFormat { Wav, Ogg };

struct AudioClip {
    std::string Name;             // the file name without directory and extension
    AudioFormat Format = AudioFormat::Wav;
    std::vector<uint8_t> Bytes;   // the whole encoded file
    float LengthSeconds = 0;      // one pass; 0 when the header does not tell
    mutable std::shared_ptr<void> BackendData;  // decoded form, owned by the backend that made it
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
