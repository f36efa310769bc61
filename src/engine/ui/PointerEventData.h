#pragma once
// What a pointer handler is told: one pointer's state at the moment of the event.
// Positions are screen pixels (origin bottom-left, y up), as UI world positions are.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Node;
}

namespace engine::ui {

struct PointerEventData {
    int PointerId = 0;       // 0 the mouse, 1... touches (the input layer's numbering)
    Vec2 Position;           // now
    Vec2 Delta;              // since this pointer's previous event
    Vec2 PressPosition;      // where it went down
    Ref<Node> Hovered;       // node of the topmost raycast target under it, if any
    Ref<Node> Pressed;       // receives up and click; cleared when a drag takes over
    Ref<Node> Dragged;       // receives the drag events
    bool IsDown = false;
    bool Dragging = false;
    bool EligibleForClick = false;
};

}  // namespace engine::ui
