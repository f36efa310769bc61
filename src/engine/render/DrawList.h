#pragma once
// What a frame asks the backend to draw: textured, coloured quads in target pixels
// (origin top-left, y down), each with a sort key and an optional clip rectangle.
//
// Producers (world sprites, UI images, text) only append quads. The renderer sorts them
// stably by (Layer, Order, Texture) and merges runs of one texture and one clip into a
// single batch, so producers choose Order to express what must be drawn over what.
#include <cstdint>
#include <cstring>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/Math.h"
#include "engine/render/PlainArray.h"
#include "engine/render/Texture.h"

namespace engine {

// A corner as a producer describes it.
struct DrawVertex {
    Vec2 Position;  // target pixels
    Color Tint;     // multiplies the texel; straight alpha
    Vec2 Uv;        // 0..1 across the texture
};

// A corner as the backend draws it. Same memory layout as SDL's vertex (position, RGBA8
// colour, texture coordinate), so SDL backends hand the arrays over without copying.
struct BatchVertex {
    float X = 0, Y = 0;
    uint8_t R = 255, G = 255, B = 255, A = 255;
    float U = 0, V = 0;
};

// A tint as the four bytes of a BatchVertex, in memory order R, G, B, A: clamped to 0..1
// and rounded (a NaN reads as 0). Producers pack a quad's tint once for its corners.
inline uint32_t PackTint(Color c) {
#if defined(__SSE2__)
    // Built from the channels, not loaded whole: a tint just computed on the stack would
    // stall a wide load on its narrower stores.
    const __m128 clamped = _mm_min_ps(_mm_set1_ps(1.0f), _mm_max_ps(_mm_setzero_ps(), _mm_setr_ps(c.r, c.g, c.b, c.a)));
    const __m128i ints = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(clamped, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f)));
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(ints, ints), _mm_setzero_si128())));
#else
    auto byte = [](float v) -> uint32_t {
        v = v < 0 ? 0 : (v > 1 ? 1 : v);
        return static_cast<uint8_t>(v * 255.0f + 0.5f);
    };
    const uint8_t bytes[4] = {static_cast<uint8_t>(byte(c.r)), static_cast<uint8_t>(byte(c.g)),
                              static_cast<uint8_t>(byte(c.b)), static_cast<uint8_t>(byte(c.a))};
    uint32_t out;
    std::memcpy(&out, bytes, 4);
    return out;
#endif
}

// SDL's geometry call rejects a whole batch for one texture coordinate outside 0..1, so
// rounding noise at a texture's edge is clamped away; a NaN stays as it is.
inline float ClampUnit(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

inline void SetCorner(BatchVertex& out, Vec2 position, uint32_t tint, Vec2 uv) {
    out.X = position.x;
    out.Y = position.y;
    std::memcpy(&out.R, &tint, 4);
    out.U = ClampUnit(uv.x);
    out.V = ClampUnit(uv.y);
}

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

// What sorting and batching read of a quad; its corners are the list's Vertices.
struct DrawQuad {
    TextureId Texture;
    SortKey Key;
    int Clip = -1;  // index into DrawList::Clips, -1 for none
};

struct DrawList {
    int TargetWidth = 0;
    int TargetHeight = 0;
    Color ClearColor{0, 0, 0, 1};
    PlainArray<DrawQuad> Quads;
    // Four a quad, in the order of Quads: top-left, top-right, bottom-right, bottom-left.
    // Producers write the backend's own vertices, so batching only moves them into order.
    PlainArray<BatchVertex> Vertices;
    std::vector<ClipRect> Clips;

    void Clear() {
        Quads.clear();
        Vertices.clear();
        Clips.clear();
    }
    size_t QuadCount() const { return Quads.size(); }
    // Drops the quads from `count` on (a producer taking back what it made).
    void Truncate(size_t count) {
        Quads.resize(count);
        Vertices.resize(count * 4);
    }
    const BatchVertex* Corners(size_t quad) const { return Vertices.data() + quad * 4; }
    BatchVertex* Corners(size_t quad) { return Vertices.data() + quad * 4; }
    // Appends `count` quads of one texture, key and clip; returns their corners to fill
    // (4 * count, valid until the list next grows).
    BatchVertex* AddQuads(TextureId texture, SortKey key, int clip, size_t count) {
        DrawQuad* quads = Quads.Extend(count);
        for (size_t i = 0; i < count; ++i) quads[i] = {texture, key, clip};
        return Vertices.Extend(count * 4);
    }
    void AddQuad(TextureId texture, SortKey key, int clip, const DrawVertex (&corners)[4]) {
        BatchVertex* out = AddQuads(texture, key, clip, 1);
        for (int k = 0; k < 4; ++k) SetCorner(out[k], corners[k].Position, PackTint(corners[k].Tint), corners[k].Uv);
    }
    // Room for `quads` quads in all (the arrays grow geometrically): producers that know
    // how many they are about to add ask first, so the arrays move once rather than per
    // producer.
    void Reserve(size_t quads) {
        Quads.reserve(quads);
        Vertices.reserve(quads * 4);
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
        BatchVertex* q = AddQuads(texture, key, clip, 1);
        const uint32_t packed = PackTint(tint);
        float x0 = pixels.x, y0 = pixels.y, x1 = pixels.x + pixels.width, y1 = pixels.y + pixels.height;
        float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
        SetCorner(q[0], {x0, y0}, packed, {u0, v0});
        SetCorner(q[1], {x1, y0}, packed, {u1, v0});
        SetCorner(q[2], {x1, y1}, packed, {u1, v1});
        SetCorner(q[3], {x0, y1}, packed, {u0, v1});
    }
};

}  // namespace engine
