/*
 * Turns one set of voice parameters into samples in a single pass. For a sample, the pitch comes
 * first (slide, arpeggio, vibrato), then the phase advances, the waveform is read, the filters run
 * and the envelope scales the result last. Phase, filter memory and noise state are local to
 * Render, so calls share nothing and equal arguments give equal output.
 */
#include "Voice.h"

#include <algorithm>
#include <cmath>

namespace sounds {
namespace {

constexpr double kTau = 6.283185307179586;

// Removes the step discontinuity of a naive square or saw (PolyBLEP), so high notes do
// not alias into noise at this low sample rate.
double Blep(double t, double dt) {
    // t is the phase and dt its advance per sample, so only samples beside the jump are bent: t =
    // 0.05 with dt = 0.1 gives 0.5 + 0.5 - 0.25 - 1 = -0.25.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// The release fades from the level reached at the gate, not from Sustain: a 0.005 s attack cut at
// 0.0025 s fades from 0.5.
double Envelope(const VoiceParams& v, double t, double gate) {
    auto held = [&](double s) {
        if (s < v.Attack) return v.Attack > 0 ? s / v.Attack : 1.0;
        s -= v.Attack;
        if (s < v.Decay) return 1 - (1 - v.Sustain) * (s / v.Decay);
        return double(v.Sustain);
    };
    if (t < gate) return held(t);
    if (v.Release <= 0) return 0;
    double r = (t - gate) / v.Release;
    return r >= 1 ? 0 : held(gate) * (1 - r);
}

}  // namespace

std::vector<float> Voice::Render(const VoiceParams& v, double gate, float noteFreq, uint32_t seed) {
    const double span = Span(v, gate);
    const size_t n = size_t(std::ceil(span * Rate));
    std::vector<float> out(n);
    const double f0 = noteFreq > 0 && !v.FixedPitch ? noteFreq : v.Freq[0];
    // With a note pitch both ends are equal, so the slide factor stays 1.
    const double f1 = noteFreq > 0 && !v.FixedPitch ? noteFreq : v.Freq[1];
    double phase = 0, held = 0, low1 = 0, low2 = 0, highIn = 0, highOut = 0;
    uint32_t rng = seed * 2654435761u + 12345u;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / Rate, k = span > 0 ? t / span : 0;
        double f = f0 * std::pow(f1 / f0, k);
        // ArpStep must be above 0 here. Offsets 0, 4, 7 at 0.05 s: t = 0.12 picks entry 2, 7
        // semitones up.
        if (!v.Arp.empty()) f *= std::pow(2.0, v.Arp[size_t(t / v.ArpStep) % v.Arp.size()] / 12.0);
        if (v.VibratoRate > 0) f *= 1 + v.VibratoDepth * std::sin(kTau * v.VibratoRate * t);
        // At most half a cycle per sample, so one subtraction is enough to wrap the phase.
        double dt = std::min(f / Rate, 0.5), s = 0;
        double before = phase;
        phase += dt;
        if (phase >= 1) phase -= 1;
        switch (v.Shape) {
            case Wave::Sine: s = std::sin(kTau * phase); break;
            case Wave::Triangle: s = 4 * std::fabs(phase - 0.5) - 1; break;
            case Wave::Saw: s = 2 * phase - 1 - Blep(phase, dt); break;
            case Wave::Square: {
                double duty = std::clamp(double(v.Duty), 0.05, 0.95);
                s = (phase < duty ? 1 : -1) + Blep(phase, dt) - Blep(std::fmod(phase - duty + 1, 1.0), dt);
                break;
            }
            case Wave::Noise:
                if (phase < before || i == 0) {
                    rng = rng * 1664525u + 1013904223u;
                    held = double(rng >> 8) / double(1u << 23) - 1;
                }
                s = held;
                break;
        }
        if (v.Lowpass[0] > 0) {
            double cut = v.Lowpass[0] * std::pow(v.Lowpass[1] / v.Lowpass[0], k);
            double a = 1 - std::exp(-kTau * std::min(cut, Rate * 0.45) / Rate);
            low1 += a * (s - low1);
            low2 += a * (low1 - low2);
            s = low2;
        }
        if (v.Highpass > 0) {
            // The formula needs the previous input, so highIn is replaced only afterwards.
            double a = 1 / (1 + kTau * v.Highpass / Rate);
            highOut = a * (highOut + s - highIn);
            highIn = s;
            s = highOut;
        }
        out[i] = float(s * Envelope(v, t, gate) * v.Volume);
    }
    return out;
}

}  // namespace sounds
