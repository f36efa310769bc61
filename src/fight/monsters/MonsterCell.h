#pragma once
// A square cell of the monster grid on the ground plane, 0.64 units a side. A position
// (x, y, z) lies in the cell (floor(x / 0.64), floor(z / 0.64)); the height is ignored,
// so x = 0.64 is in cell 1 and x = -0.01 in cell -1.
#include <cmath>
#include <cstdlib>

#include "engine/core/Math.h"

struct MonsterCell {
    static constexpr float Size = 0.64f;

    int X = 0;
    int Z = 0;

    static MonsterCell Of(engine::Vec3 pos) { return {Index(pos.x), Index(pos.z)}; }
    // A non-finite or absurdly far coordinate lands in a far cell instead of overflowing.
    static int Index(float v) {
        float c = std::floor(v / Size);
        if (!(c > -1e9f)) return -1000000000;
        if (!(c < 1e9f)) return 1000000000;
        return static_cast<int>(c);
    }
    // Chebyshev distance in cells: the ring around `other` that this cell lies on.
    int RingDistance(MonsterCell other) const {
        int dx = std::abs(X - other.X), dz = std::abs(Z - other.Z);
        return dx > dz ? dx : dz;
    }
    bool operator==(const MonsterCell&) const = default;
};
