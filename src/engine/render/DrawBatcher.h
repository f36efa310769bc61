#pragma once
// Turns a draw list into a RenderFrame's vertices and batches: sorts the quads stably by
// (Layer, Order, Texture) and merges each run of one texture and one clip rectangle into
// a single batch. Pure data in, data out, so batching is tested without any backend.
#include "engine/render/RenderFrame.h"

namespace engine {

class DrawBatcher {
public:
    // Fills frame.Vertices, frame.Indices and frame.Batches from frame.List, and the
    // Quads, Batches and TextureSwitches of frame.Stats.
    static void Build(RenderFrame& frame);
};

}  // namespace engine
