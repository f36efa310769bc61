#pragma once
// A draw list's quads read back as producers describe them: positions and texture
// coordinates as the backend gets them, each tint as the bytes it gets (read as 0..1).
#include <vector>

#include "engine/render/DrawList.h"

struct DrawnQuad {
    engine::TextureId Texture;
    engine::SortKey Key;
    int Clip = -1;
    engine::DrawVertex Corners[4];
};

inline std::vector<DrawnQuad> Drawn(const engine::DrawList& list) {
    std::vector<DrawnQuad> out;
    for (size_t i = 0; i < list.Quads.size(); ++i) {
        const engine::DrawQuad& q = list.Quads[i];
        DrawnQuad& d = out.emplace_back();
        d.Texture = q.Texture;
        d.Key = q.Key;
        d.Clip = q.Clip;
        for (int k = 0; k < 4; ++k) {
            const engine::BatchVertex& v = list.Corners(i)[k];
            d.Corners[k] = {{v.X, v.Y}, {v.R / 255.0f, v.G / 255.0f, v.B / 255.0f, v.A / 255.0f}, {v.U, v.V}};
        }
    }
    return out;
}

// Whether a drawn tint is `want` as the backend gets it (to the byte).
inline bool SameTint(engine::Color drawn, engine::Color want) { return engine::PackTint(drawn) == engine::PackTint(want); }
