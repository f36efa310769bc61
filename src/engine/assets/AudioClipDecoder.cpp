#include "engine/assets/AudioClipDecoder.h"

#include <cstring>

namespace engine {
namespace {

uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

bool StartsWith(const std::vector<uint8_t>& b, size_t at, const char* tag) {
    size_t n = std::strlen(tag);
    return b.size() >= at + n && std::memcmp(b.data() + at, tag, n) == 0;
}

// Sample rate of the first packet (the identification header) of an Ogg stream.
uint32_t OggSampleRate(const std::vector<uint8_t>& b) {
    if (b.size() < 27) return 0;
    size_t segments = b[26];
    size_t packet = 27 + segments;
    if (StartsWith(b, packet, "\x01vorbis") && b.size() >= packet + 16) return Le32(b.data() + packet + 12);
    // Opus granule positions always count 48 kHz samples, whatever the input rate was.
    if (StartsWith(b, packet, "OpusHead")) return 48000;
    return 0;
}

}  // namespace

float AudioClipDecoder::WavLength(const std::vector<uint8_t>& b) {
    if (!StartsWith(b, 0, "RIFF") || !StartsWith(b, 8, "WAVE")) return 0;
    uint32_t byteRate = 0;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        uint32_t size = Le32(b.data() + at + 4);
        if (StartsWith(b, at, "fmt ") && size >= 16 && at + 8 + 16 <= b.size()) byteRate = Le32(b.data() + at + 8 + 8);
        if (StartsWith(b, at, "data")) {
            if (byteRate == 0) return 0;
            size_t available = b.size() - (at + 8);
            size_t data = size < available ? size : available;
            return static_cast<float>(static_cast<double>(data) / byteRate);
        }
        size_t next = at + 8 + size + (size & 1);
        if (next <= at) break;
        at = next;
    }
    return 0;
}

float AudioClipDecoder::OggLength(const std::vector<uint8_t>& b) {
    uint32_t rate = OggSampleRate(b);
    if (rate == 0 || b.size() < 27) return 0;
    // The last page's granule position is the stream's sample count.
    // Scanned from the end: a page header is 27 bytes, so the last one starts at most there.
    for (size_t at = b.size() - 27;; --at) {
        if (StartsWith(b, at, "OggS")) {
            uint64_t granule = Le32(b.data() + at + 6) | (static_cast<uint64_t>(Le32(b.data() + at + 10)) << 32);
            return granule == ~0ull ? 0 : static_cast<float>(static_cast<double>(granule) / rate);
        }
        if (at == 0) return 0;
    }
}

std::shared_ptr<const AudioClip> AudioClipDecoder::Decode(std::vector<uint8_t> bytes, const std::string& name,
                                                          std::string* error) {
    auto clip = std::make_shared<AudioClip>();
    clip->Name = name;
    if (StartsWith(bytes, 0, "RIFF") && StartsWith(bytes, 8, "WAVE")) {
        clip->Format = AudioFormat::Wav;
        clip->LengthSeconds = WavLength(bytes);
    } else if (StartsWith(bytes, 0, "OggS")) {
        clip->Format = AudioFormat::Ogg;
        clip->LengthSeconds = OggLength(bytes);
    } else {
        if (error) *error = "not a WAV or Ogg file";
        return nullptr;
    }
    clip->Bytes = std::move(bytes);
    return clip;
}

}  // namespace engine
