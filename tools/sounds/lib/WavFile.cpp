/*
 * Converts between samples in memory and the bytes of a WAV file. Encode writes the format chunk,
 * an optional loop chunk, then the samples; Decode walks the chunks by their stored sizes and
 * skips kinds it does not know. Decode requires the format before the samples, an order Encode
 * keeps. FromFloats turns a float mix into values that Samples can hold.
 */
#include "WavFile.h"

#include <cmath>
#include <cstring>

namespace sounds {
namespace {

void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(uint8_t(v)), b.push_back(uint8_t(v >> 8));
}
void PutTag(std::vector<uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(tag[i]));
}
// The top byte is widened first, since shifting it as an int could reach the sign bit.
uint32_t Get32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t Get16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

}  // namespace

std::vector<uint8_t> WavData::Encode() const {
    std::vector<uint8_t> b;
    PutTag(b, "RIFF");
    Put32(b, 0);  // patched below
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1);  // PCM
    Put16(b, 1);  // mono
    Put32(b, uint32_t(Rate));
    Put32(b, uint32_t(Rate * 2));
    Put16(b, 2);
    Put16(b, 16);
    if (LoopStart >= 0) {
        PutTag(b, "smpl");
        // Nine 32-bit header fields and one loop record of six: 36 + 24 = 60 bytes.
        Put32(b, 36 + 24);
        for (uint32_t v : {0u, 0u, uint32_t(1000000000.0 / Rate), 60u, 0u, 0u, 0u, 1u, 0u}) Put32(b, v);
        // The loop end is inclusive, hence size - 1, and the final 0 is a play count meaning
        // forever.
        for (uint32_t v : {0u, 0u, uint32_t(LoopStart), uint32_t(Samples.size() - 1), 0u, 0u}) Put32(b, v);
    }
    PutTag(b, "data");
    Put32(b, uint32_t(Samples.size() * 2));
    for (int16_t s : Samples) Put16(b, uint16_t(s));
    // The RIFF size leaves out its own tag and size field: 100 samples without a loop make 244
    // bytes and store 236.
    uint32_t riff = uint32_t(b.size() - 8);
    std::memcpy(b.data() + 4, &riff, 4);  // little-endian hosts only, as everywhere we build
    return b;
}

bool WavData::Decode(const std::vector<uint8_t>& b, WavData& out) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4)) return false;
    out = WavData();
    bool pcm16 = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        uint32_t size = Get32(b.data() + at + 4);
        const uint8_t* body = b.data() + at + 8;
        if (at + 8 + size > b.size()) return false;
        if (!std::memcmp(b.data() + at, "fmt ", 4) && size >= 16) {
            pcm16 = Get16(body) == 1 && Get16(body + 2) == 1 && Get16(body + 14) == 16;
            out.Rate = int(Get32(body + 4));
        } else if (!std::memcmp(b.data() + at, "smpl", 4) && size >= 60 && Get32(body + 28) >= 1) {
            out.LoopStart = Get32(body + 36 + 8);
        } else if (!std::memcmp(b.data() + at, "data", 4)) {
            if (!pcm16) return false;
            out.Samples.resize(size / 2);
            for (size_t i = 0; i < out.Samples.size(); ++i) out.Samples[i] = int16_t(Get16(body + 2 * i));
        }
        // Chunks are padded to an even length, and the stored size does not count the pad byte.
        at += 8 + size + (size & 1);
    }
    return pcm16;
}

std::vector<int16_t> WavData::FromFloats(const std::vector<float>& mix) {
    std::vector<int16_t> out(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) {
        double x = mix[i];
        // Linear up to 0.8, then a tanh knee towards full scale.
        double a = std::fabs(x);
        // An input of 1 gives 0.8 + 0.2 * tanh(1), about 0.952, stored as 31205. tanh never
        // exceeds 1, so the result fits int16_t.
        double y = a <= 0.8 ? a : 0.8 + 0.2 * std::tanh((a - 0.8) / 0.2);
        out[i] = int16_t(std::lround((x < 0 ? -y : y) * 32767));
    }
    return out;
}

}  // namespace sounds
