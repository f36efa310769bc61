#pragma once
// One 8-bit RGBA pixel, straight (not premultiplied) alpha, as PNG stores it.
#include <cstdint>

namespace sprites {

struct Rgba {
    uint8_t R = 0, G = 0, B = 0, A = 0;
    bool operator==(const Rgba&) const = default;
    bool Opaque() const { return A != 0; }
};

// `top` over `bottom` (source-over), rounded to 8 bits.
inline Rgba Blend(Rgba bottom, Rgba top) {
    if (top.A == 255 || bottom.A == 0) return top;
    if (top.A == 0) return bottom;
    int ta = top.A, ba = bottom.A * (255 - ta) / 255;
    int a = ta + ba;
    auto mix = [&](int t, int b) { return static_cast<uint8_t>((t * ta + b * ba + a / 2) / a); };
    return {mix(top.R, bottom.R), mix(top.G, bottom.G), mix(top.B, bottom.B), static_cast<uint8_t>(a)};
}

}  // namespace sprites
