#pragma once
// Prepares a batch for SDL's software renderer so that it draws what a GPU renderer
// draws. The software renderer turns each upright, one-coloured quad into a rectangle
// copy, truncating the destination's x, y, width and height to whole pixels separately
// and the source rectangle to whole texels: neighbouring quads at fractional places leave
// one-pixel seams (nine-slice boxes), a quad ending at 719.9999 leaves the last row
// uncovered (full-screen overlays), and a source edge at 15.99998 texels samples the
// texel before it (atlas neighbours bleed in).
//
// Apply moves every upright quad's edges to the pixel boundaries a GPU's coverage rule
// gives (pixel centres inside, top-left edges inclusive: x -> ceil(x - 0.5)), so the
// rectangle's truncation is exact, and moves a one-coloured quad's texture coordinates
// that lie on a texel boundary a quarter texel inwards, so truncation finds that texel.
// Rotated quads, which the software renderer draws as triangles, are left as they are.
#include "engine/render/RenderBackend.h"

namespace engine {

class SoftwareQuadSnap {
public:
    // `vertices` holds quads of four consecutive vertices (DrawBatcher's layout);
    // texWidth/texHeight are the batch texture's size, 0 when untextured.
    static void Apply(BatchVertex* vertices, int count, int texWidth, int texHeight);
};

}  // namespace engine
