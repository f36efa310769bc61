/*
 * Walks a vertex array in groups of four and adjusts the upright quads in place. Each corner is
 * rounded on its own value alone, so quads that share an edge coordinate land on the same pixel
 * and stay joined.
 */
#include "engine/render/SoftwareQuadSnap.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// An edge at 10.5 gives 10 and one at 10.6 gives 11.
float PixelEdge(float v) { return std::ceil(v - 0.5f); }

// A coordinate on a texel boundary (up to float noise) a quarter texel inwards; 1 stays 1.
float TexelInward(float uv, int size) {
    // With uv 0.25 and size 64, t is 16 and the result is 16.25 / 64. At uv 1 the sum would pass
    // the texture's end, so it is cut to 1.
    float t = uv * static_cast<float>(size);
    float whole = std::round(t);
    if (std::fabs(t - whole) > 0.01f) return uv;
    return std::min(1.0f, (whole + 0.25f) / static_cast<float>(size));
}

// Exact comparison works here because the limits are copies of the corners' own values.
bool Upright(const BatchVertex* q) {
    float minX = q[0].X, maxX = q[0].X, minY = q[0].Y, maxY = q[0].Y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, q[i].X), maxX = std::max(maxX, q[i].X);
        minY = std::min(minY, q[i].Y), maxY = std::max(maxY, q[i].Y);
    }
    for (int i = 0; i < 4; ++i)
        if ((q[i].X != minX && q[i].X != maxX) || (q[i].Y != minY && q[i].Y != maxY)) return false;
    return true;
}

bool OneColour(const BatchVertex* q) {
    for (int i = 1; i < 4; ++i)
        if (q[i].R != q[0].R || q[i].G != q[0].G || q[i].B != q[0].B || q[i].A != q[0].A) return false;
    return true;
}

}  // namespace

void SoftwareQuadSnap::Apply(BatchVertex* vertices, int count, int texWidth, int texHeight) {
    for (int first = 0; first + 4 <= count; first += 4) {
        BatchVertex* q = vertices + first;
        if (!Upright(q)) continue;
        // A quad with differing corner colours still gets its edges snapped but keeps its texture
        // coordinates.
        bool textured = texWidth > 0 && texHeight > 0 && OneColour(q);
        for (int i = 0; i < 4; ++i) {
            q[i].X = PixelEdge(q[i].X);
            q[i].Y = PixelEdge(q[i].Y);
            if (!textured) continue;
            q[i].U = TexelInward(q[i].U, texWidth);
            q[i].V = TexelInward(q[i].V, texHeight);
        }
    }
}

}  // namespace engine
