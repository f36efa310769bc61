#include "engine/render/DrawBatcher.h"

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

struct SortEntry {
    uint64_t LayerOrder;  // biased layer in the high half, biased order in the low half
    uint32_t Texture;
    uint32_t Index;       // submission index: ties keep submission order (stability)
    bool operator<(const SortEntry& o) const {
        if (LayerOrder != o.LayerOrder) return LayerOrder < o.LayerOrder;
        if (Texture != o.Texture) return Texture < o.Texture;
        return Index < o.Index;
    }
};

uint32_t Biased(int32_t v) { return static_cast<uint32_t>(v) ^ 0x80000000u; }

uint8_t ToByte(float v) {
    v = v < 0 ? 0 : (v > 1 ? 1 : v);
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

// SDL's geometry call rejects a whole batch for one coordinate outside 0..1, so rounding
// noise at a texture's edge is clamped away here.
float Unit(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

BatchVertex ToVertex(const DrawVertex& v) {
    return {v.Position.x, v.Position.y, ToByte(v.Tint.r), ToByte(v.Tint.g), ToByte(v.Tint.b),
            ToByte(v.Tint.a), Unit(v.Uv.x), Unit(v.Uv.y)};
}

}  // namespace

void DrawBatcher::Build(RenderFrame& frame) {
    const std::vector<DrawQuad>& quads = frame.List.Quads;
    static thread_local std::vector<SortEntry> order;
    order.resize(quads.size());
    for (size_t i = 0; i < quads.size(); ++i) {
        const DrawQuad& q = quads[i];
        order[i] = {(static_cast<uint64_t>(Biased(q.Key.Layer)) << 32) | Biased(q.Key.Order),
                    q.Texture.Value, static_cast<uint32_t>(i)};
    }
    std::sort(order.begin(), order.end());

    frame.Vertices.resize(quads.size() * 4);
    frame.Indices.resize(quads.size() * 6);
    frame.Batches.clear();
    int switches = 0;
    BatchVertex* vOut = frame.Vertices.data();
    int* iOut = frame.Indices.data();
    for (size_t k = 0; k < order.size(); ++k) {
        const DrawQuad& q = quads[order[k].Index];
        int clip = q.Clip >= 0 && q.Clip < static_cast<int>(frame.List.Clips.size()) ? q.Clip : -1;
        if (frame.Batches.empty() || frame.Batches.back().Texture != q.Texture ||
            frame.Batches.back().Clip != clip) {
            if (!frame.Batches.empty() && frame.Batches.back().Texture != q.Texture) ++switches;
            DrawBatch& b = frame.Batches.emplace_back();
            b.Texture = q.Texture;
            b.Clip = clip;
            b.FirstVertex = static_cast<int>(k * 4);
            b.FirstIndex = static_cast<int>(k * 6);
        }
        DrawBatch& b = frame.Batches.back();
        int base = b.VertexCount;
        for (int c = 0; c < 4; ++c) vOut[k * 4 + c] = ToVertex(q.Corners[c]);
        int* idx = iOut + k * 6;
        idx[0] = base;
        idx[1] = base + 1;
        idx[2] = base + 2;
        idx[3] = base;
        idx[4] = base + 2;
        idx[5] = base + 3;
        b.VertexCount += 4;
        b.IndexCount += 6;
    }
    frame.Stats.Quads = static_cast<int>(quads.size());
    frame.Stats.Batches = static_cast<int>(frame.Batches.size());
    frame.Stats.TextureSwitches = switches;
}

}  // namespace engine
