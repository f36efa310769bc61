#pragma once
// What a frame asks the backend to draw: textured, coloured quads in target pixels
// (origin top-left, y down), each with a sort key and an optional clip rectangle.
//
// Producers (world sprites, UI images, text) only append quads. The renderer sorts them
// stably by (Layer, Order, Texture) and merges runs of one texture and one clip into a
// single batch, so producers choose Order to express what must be drawn over what.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct DrawVertex {
    Vec2 Position;  // target pixels
    Color Tint;     // multiplies the texel; straight alpha
    Vec2 Uv;        // 0..1 across the texture
};

struct SortKey {
    int32_t Layer = 0;  // world before UI: world layers < 1000 <= UI layers
    int32_t Order = 0;  // within a layer: lower draws first
};

struct ClipRect {
    int X = 0, Y = 0, Width = 0, Height = 0;  // target pixels
    bool operator==(const ClipRect&) const = default;
};

struct DrawQuad {
    TextureId Texture;
    SortKey Key;
    int Clip = -1;          // index into DrawList::Clips, -1 for none
    DrawVertex Corners[4];  // top-left, top-right, bottom-right, bottom-left
};

struct DrawList {
    int TargetWidth = 0;
    int TargetHeight = 0;
    Color ClearColor{0, 0, 0, 1};
    std::vector<DrawQuad> Quads;
    std::vector<ClipRect> Clips;

    void Clear() {
        Quads.clear();
        Clips.clear();
    }
};

}  // namespace engine
