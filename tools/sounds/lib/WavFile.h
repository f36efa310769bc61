#pragma once
// 16-bit mono PCM WAV files. A looping track carries a "smpl" chunk with one forward
// loop from LoopStart to the last sample, the standard place for a loop point; players
// that ignore it loop the whole file, which the music renderer keeps seamless too.
#include <cstdint>
#include <string>
#include <vector>

namespace sounds {

struct WavData {
    int Rate = 22050;
    std::vector<int16_t> Samples;
    int64_t LoopStart = -1;  // sample index; -1 when the sound does not loop

    double Seconds() const { return double(Samples.size()) / Rate; }
    std::vector<uint8_t> Encode() const;
    // Reads what Encode writes (and any 16-bit mono PCM WAV); false when it cannot.
    static bool Decode(const std::vector<uint8_t>& bytes, WavData& out);
    // Floats in [-1, 1] to samples, with a soft limit so loud mixes bend rather than wrap.
    static std::vector<int16_t> FromFloats(const std::vector<float>& mix);
};

}  // namespace sounds
