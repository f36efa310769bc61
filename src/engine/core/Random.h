#pragma once
// The one random source of the game. A seed fixes every draw of a run, so a seed plus an
// input script replays it exactly. Integer ranges exclude the upper bound, float ranges
// include both bounds.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Random {
public:
    static constexpr uint64_t DefaultSeed = 20261223;

    static void Seed(uint64_t seed);
    static uint64_t CurrentSeed();
    // Back to DefaultSeed (tests).
    static void Reset() { Seed(DefaultSeed); }

    // Uniform integer in [min, max); min when max <= min.
    static int Range(int min, int max);
    // Uniform float in [min, max], both ends reachable.
    static float Range(float min, float max);
    // Uniform float in [0, 1].
    static float Value();
    // Uniform point inside the unit disc.
    static Vec2 InsideUnitCircle();
    // Raw 32 random bits.
    static uint32_t NextUInt();
};

}  // namespace engine
