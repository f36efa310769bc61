#pragma once
// One prepared frame: the sorted draw list turned into vertex and index arrays and the
// batches that draw them, plus what preparing it cost.
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"

namespace engine {

struct DrawBatch {
    TextureId Texture;
    int Clip = -1;        // index into the draw list's Clips, -1 for none
    int FirstVertex = 0;  // the batch's vertices are contiguous
    int VertexCount = 0;
    int FirstIndex = 0;   // indices are relative to FirstVertex (batches share one run)
    int IndexCount = 0;
};

struct RenderStats {
    int Quads = 0;             // quads submitted (after culling)
    int Culled = 0;            // world sprites skipped as off screen
    int Batches = 0;           // = draw calls
    int TextureSwitches = 0;   // batches whose texture differs from the previous batch's
    double PrepareMs = 0;      // CPU time from collecting draws to handing them over
};

struct RenderFrame {
    DrawList List;
    std::vector<BatchVertex> Vertices;
    std::vector<int> Indices;  // at least 6 per quad; may run past this frame's quads
    std::vector<DrawBatch> Batches;
    RenderStats Stats;
};

}  // namespace engine
