#pragma once
// The one walk of the UI trees that drawing and raycasting share, so that what is hit
// is exactly what is drawn: enabled root canvases in order, each tree depth first,
// parents before children, siblings in order; inactive subtrees are skipped. Lays out
// every rectangle on the way (parents first), so the walk also follows screen resizes.
//
// Masks cull: a graphic whose rectangle lies wholly outside the masks above it is left
// out (it would neither draw nor take a pointer), and below masks that leave nothing
// visible the whole subtree is skipped unwalked.
//
// Current() keeps the last walk and walks again only when the scene changed since
// (SceneChanges), a canvas was reordered or refitted, or an opacity group changed: a
// frame that changes nothing in the UI walks it not at all, and one that does walks it
// once, for its drawing and the next frame's pointer events together.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine::ui {

class Canvas;
class CanvasGroup;
class Graphic;

struct UiVisit {
    Graphic* Target = nullptr;
    int CanvasIndex = 0;        // position of its canvas in drawing order
    float Alpha = 1;            // product of the opacity groups above it
    bool BlocksRaycasts = true; // every group above it lets raycasts through to it
    bool Clipped = false;       // a mask above it clips it to Clip
    Rect Clip;                  // screen pixels (origin bottom-left)
    Rect Bounds;                // screen bounds of its rectangle when walked
};

// One walk and what it depended on besides the scene's change count.
struct UiWalk {
    std::vector<UiVisit> Visits;  // drawing order (last = topmost)
    uint64_t SceneCount = 0;      // SceneChanges::Count() when it was taken
    std::vector<Canvas*> Canvases;
    struct GroupState {
        CanvasGroup* Group;
        float Alpha;
        bool Blocks, IgnoreParents;
    };
    std::vector<GroupState> Groups;
    // Nothing changed since: Bounds still are where the rectangles lie.
    bool IsCurrent() const;
};

class UiWalker {
public:
    // The walk of the scene as it is now, shared until the scene changes; holding it
    // keeps it whole after later walks (a frame's pointer events raycast one walk).
    static std::shared_ptr<const UiWalk> Current();
    // How many walks ran since the program started (for tests and benchmarks).
    static uint64_t WalkCount();
};

}  // namespace engine::ui
