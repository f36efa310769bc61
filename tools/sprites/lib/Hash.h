#pragma once
// Deterministic pseudo-random values from integer coordinates, so procedural art is the
// same on every machine and every build.
#include <cmath>
#include <cstdint>

namespace sprites {

struct Hash {
    static uint32_t Mix(uint32_t a, uint32_t b, uint32_t c) {
        uint64_t h = (uint64_t(a) * 0x9E3779B97F4A7C15ull) ^ (uint64_t(b) * 0xC2B2AE3D27D4EB4Full) ^
                     (uint64_t(c) * 0x165667B19E3779F9ull);
        h ^= h >> 31;
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 29;
        return static_cast<uint32_t>(h >> 16);
    }
    // In [0, 1).
    static float Unit(int x, int y, uint32_t seed) {
        return static_cast<float>(Mix(uint32_t(x), uint32_t(y), seed) & 0xFFFFFF) / 16777216.0f;
    }
    // Smooth value noise in [0, 1) over a lattice of nx x ny cells that repeats, so it
    // tiles with itself at the canvas edges.
    static float PeriodicNoise(float fx, float fy, int nx, int ny, uint32_t seed) {
        int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
        float tx = fx - x0, ty = fy - y0;
        tx = tx * tx * (3 - 2 * tx), ty = ty * ty * (3 - 2 * ty);
        auto v = [&](int x, int y) { return Unit(((x % nx) + nx) % nx, ((y % ny) + ny) % ny, seed); };
        float a = v(x0, y0) + (v(x0 + 1, y0) - v(x0, y0)) * tx;
        float b = v(x0, y0 + 1) + (v(x0 + 1, y0 + 1) - v(x0, y0 + 1)) * tx;
        return a + (b - a) * ty;
    }
};

}  // namespace sprites
