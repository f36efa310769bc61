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
    bool operator==(const SortKey&) const = default;
};

// Layers the engine itself uses; producers may pick others within the same ranges.
namespace DrawLayer {
constexpr int32_t World = 0;
constexpr int32_t WorldText = 500;  // damage numbers float over every sprite
constexpr int32_t Ui = 1000;
}  // namespace DrawLayer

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
    // Returns the index to put in DrawQuad::Clip; equal rectangles share one index only
    // when added back to back (masks nest, so that is the common case).
    int AddClip(const ClipRect& clip) {
        if (!Clips.empty() && Clips.back() == clip) return static_cast<int>(Clips.size()) - 1;
        Clips.push_back(clip);
        return static_cast<int>(Clips.size()) - 1;
    }
    // An axis-aligned quad: `pixels` in target pixels, `uv` the texture rectangle (0..1).
    void AddRect(TextureId texture, SortKey key, Rect pixels, Rect uv, Color tint, int clip = -1) {
        DrawQuad& q = Quads.emplace_back();
        q.Texture = texture;
        q.Key = key;
        q.Clip = clip;
        float x0 = pixels.x, y0 = pixels.y, x1 = pixels.x + pixels.width, y1 = pixels.y + pixels.height;
        float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
        q.Corners[0] = {{x0, y0}, tint, {u0, v0}};
        q.Corners[1] = {{x1, y0}, tint, {u1, v0}};
        q.Corners[2] = {{x1, y1}, tint, {u1, v1}};
        q.Corners[3] = {{x0, y1}, tint, {u0, v1}};
    }
};

}  // namespace engine
