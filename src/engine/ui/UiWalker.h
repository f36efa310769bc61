#pragma once
// The one walk of the UI trees that drawing and raycasting share, so that what is hit
// is exactly what is drawn: enabled root canvases in order, each tree depth first,
// parents before children, siblings in order; inactive subtrees are skipped. Lays out
// every rectangle on the way (parents first), so the walk also follows screen resizes.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine::ui {

class Graphic;

struct UiVisit {
    Graphic* Target = nullptr;
    int CanvasIndex = 0;        // position of its canvas in drawing order
    float Alpha = 1;            // product of the opacity groups above it
    bool BlocksRaycasts = true; // every group above it lets raycasts through to it
    bool Clipped = false;       // a mask above it clips it to Clip
    Rect Clip;                  // screen pixels (origin bottom-left)
};

class UiWalker {
public:
    // Every enabled graphic in drawing order (last = topmost).
    static void Collect(std::vector<UiVisit>& out);
    // How many walks ran since the program started (for tests and benchmarks).
    static uint64_t WalkCount();
};

}  // namespace engine::ui
