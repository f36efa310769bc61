#pragma once
// Synthesises one voice: oscillator (band-limited square and saw, sine, triangle, or
// sample-and-hold noise whose rate is the frequency), exponential pitch slide, vibrato,
// arpeggio, ADSR envelope, a resonance-free two-pole low-pass with a sliding cutoff and
// a one-pole high-pass. Mono floats at Rate samples per second; deterministic.
#include <cstdint>
#include <vector>

#include "SoundSet.h"

namespace sounds {

class Voice {
public:
    static constexpr int Rate = 22050;
    // `gate` seconds held, then the release. `noteFreq` is the pitch for a voice without
    // a fixed frequency (music notes); 0 keeps the voice's own.
    static std::vector<float> Render(const VoiceParams& v, double gate, float noteFreq, uint32_t seed);
    // Seconds the voice sounds for a gate: gate plus release.
    static double Span(const VoiceParams& v, double gate) { return gate + v.Release; }
};

}  // namespace sounds
