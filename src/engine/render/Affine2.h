#pragma once
// A 2D affine map (2x2 linear part plus translation): how producers place layout-space
// geometry (text, UI rectangles) into target pixels. Compose with operator*: (a * b)
// applies b first.
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

struct Affine2 {
    // x' = A x + C y + Tx ; y' = B x + D y + Ty
    float A = 1, B = 0, C = 0, D = 1, Tx = 0, Ty = 0;

    Vec2 Apply(Vec2 p) const { return {A * p.x + C * p.y + Tx, B * p.x + D * p.y + Ty}; }
    Affine2 operator*(const Affine2& o) const {
        return {A * o.A + C * o.B, B * o.A + D * o.B, A * o.C + C * o.D, B * o.C + D * o.D,
                A * o.Tx + C * o.Ty + Tx, B * o.Tx + D * o.Ty + Ty};
    }
    static Affine2 Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // Turns +x toward +y by `degrees` (clockwise on a y-down target).
    static Affine2 Rotate(float degrees) {
        float r = degrees * Deg2Rad, c = std::cos(r), s = std::sin(r);
        return {c, s, -s, c, 0, 0};
    }
};

}  // namespace engine
