#pragma once
// Turns pointer input into UI pointer events (see PointerHandler.h for the semantics).
// Real input arrives through ProcessInput, once per frame in the frame's input phase;
// automation and tests call PointerDown/Move/Up directly, which is the same path.
//
// Raycasts hit the topmost graphic under the point, in reverse drawing order: a graphic
// counts when it is enabled on an active node, a raycast target, inside every mask above
// it and under no opacity group that blocks raycasts. They test the UI's shared walk
// (UiWalker::Current: the one drawing used, unless the UI changed since), each graphic
// first by the bounds the walk found and exactly only under the point. The input phase
// raycasts every event of the frame against the walk of its first event (what handlers
// create meanwhile joins next frame; what they deactivate stops being hit at once), so
// a drag over a long list never walks the canvas per pointer move.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiWalker.h"

namespace engine {
class Node;
}

namespace engine::ui {

class Graphic;

class EventSystem {
public:
    static EventSystem& Instance();

    // Pixels a pointer travels from its press before a drag starts.
    float DragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels; }

    // Delivers this frame's pointer events of engine::Input (target pixels, y down).
    void ProcessInput();

    // Screen pixels, origin bottom-left. Pointer 0 is the mouse (it hovers while up);
    // any other id is a touch (it exists only while down).
    void PointerDown(int pointerId, Vec2 screen);
    void PointerMove(int pointerId, Vec2 screen);
    void PointerUp(int pointerId, Vec2 screen);
    // Lost pointer (the window lost focus): up without click, drag ended, hover left.
    void PointerCancel(int pointerId);

    // The topmost raycast target under the point, nullptr when none.
    Graphic* Raycast(Vec2 screen) const;
    // Whether any pointer is down on the UI or the given pointer is over a target.
    bool IsPointerOverUi(int pointerId) const;
    const PointerEventData* Pointer(int pointerId) const;

    // Drops every pointer's state without notifying (tests, and a reset world).
    void Reset();

private:
    EventSystem() = default;
    struct PointerState {
        PointerEventData Data;
        std::vector<Ref<Node>> HoverChain;  // hovered node and its ancestors, deepest first
    };
    PointerState& State(int pointerId);
    Node* HitNode(Vec2 screen) const;
    void UpdateHover(PointerState& state, Node* hit);
    void ProcessDrag(PointerState& state);

    std::map<int, PointerState> _pointers;
    // The walk this frame's pointer events raycast, taken by the first of them; other
    // callers raycast the current walk.
    mutable std::shared_ptr<const UiWalk> _frameWalk;
    bool _inFrameInput = false;
    float _dragThreshold = 10;
};

}  // namespace engine::ui
