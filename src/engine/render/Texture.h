#pragma once
// Textures are CPU-side RGBA8 images owned by the TextureStore and named by id. Backends
// upload them on first use and again whenever Version changes; nothing else touches GPU
// state, so the headless and window backends see exactly the same data.
#include <cstdint>
#include <vector>

namespace engine {

struct TextureId {
    uint32_t Value = 0;  // 0: no texture (draws untextured, vertex colour only)
    bool operator==(const TextureId&) const = default;
    explicit operator bool() const { return Value != 0; }
};

struct TextureData {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Rgba;  // Width * Height * 4 bytes, rows top to bottom, straight alpha
    uint32_t Version = 1;       // bumped by every change of the pixels
    // Changes since the last one of the whole texture (at FullVersion) that touched only a
    // rectangle, oldest first, one per Version: a backend that holds FullVersion or later
    // uploads just these rectangles instead of every texel.
    struct Region {
        uint32_t Version = 0;
        int X = 0, Y = 0, Width = 0, Height = 0;
    };
    uint32_t FullVersion = 1;
    std::vector<Region> Partial;
    // Sampling: nearest-neighbour keeps pixel art crisp; glyph atlases ask for linear so
    // text scaled with the canvas stays smooth.
    bool Smooth = false;
};

}  // namespace engine
