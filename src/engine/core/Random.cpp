/*
 * Produces the game's random numbers from one shared generator state. Seed expands a 64-bit value
 * into four state words, NextUInt advances them, and the other draws are built on NextUInt, so the
 * order of calls decides what each caller gets.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {
namespace {
// xoshiro128** seeded through splitmix64: small, fast and the same on every platform,
// unlike the standard distributions.
struct RandomState {
    uint64_t seed = Random::DefaultSeed;
    uint32_t s[4] = {1, 2, 3, 4};
};
RandomState& Rng() {
    static RandomState state;
    return state;
}
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
bool g_seeded = false;
}  // namespace

void Random::Seed(uint64_t seed) {
    RandomState& st = Rng();
    st.seed = seed;
    uint64_t x = seed;
    uint64_t a = SplitMix(x), b = SplitMix(x);
    st.s[0] = static_cast<uint32_t>(a);
    st.s[1] = static_cast<uint32_t>(a >> 32);
    st.s[2] = static_cast<uint32_t>(b);
    st.s[3] = static_cast<uint32_t>(b >> 32);
    // An all-zero state would yield zeros forever.
    if ((st.s[0] | st.s[1] | st.s[2] | st.s[3]) == 0) st.s[0] = 1;
    g_seeded = true;
}

uint64_t Random::CurrentSeed() { return Rng().seed; }

uint32_t Random::NextUInt() {
    // A first draw without a Seed call starts from DefaultSeed, not from the placeholder words 1,
    // 2, 3, 4.
    if (!g_seeded) Seed(DefaultSeed);
    uint32_t* s = Rng().s;
    uint32_t result = Rotl(s[1] * 5, 7) * 9;
    uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened before subtracting, since max - min can overflow an int. For Range(2, 5) the span is
    // 3, and a draw of 2^31 picks 1, giving 3.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Multiply-shift keeps the draw unbiased enough for spans far below 2^32.
    uint64_t pick = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(min + static_cast<int64_t>(pick));
}

// The quotient stays below 1 as a double, but the largest draws round up to 1.0f.
float Random::Value() { return static_cast<float>(NextUInt() / 4294967295.0); }

float Random::Range(float min, float max) {
    float v = min + (max - min) * Value();
    // Rounding may step just outside; keep the promise of a closed interval.
    float lo = min < max ? min : max, hi = min < max ? max : min;
    return v < lo ? lo : (v > hi ? hi : v);
}

Vec2 Random::InsideUnitCircle() {
    float angle = Value() * 2.0f * Pi;
    // The square root evens out the density: radius 0.5 encloses a quarter of the area and
    // receives a quarter of the draws.
    float radius = std::sqrt(Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace engine
