#pragma once
// Screen-space tests: whether a fight position is off the camera's view, and where a UI
// element sits on the screen.
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

class LmViewUtils {
public:
    // True when pos lies beyond the view by more than the buffers (fractions of the view):
    // viewport x < -bufferX or x > 1 + bufferX, or the same for y. Exactly on an edge is
    // inside. A point not in front of the camera (depth <= 0) is always out.
    static bool IsOutOfWorld(const engine::Camera& cam, engine::Vec3 pos, float bufferX, float bufferY);
    // The element's bottom-left and top-right corners in screen pixels (overlay canvas:
    // UI world positions are screen pixels), as (bottom-left x, bottom-left y, width,
    // height). Width and height are the corners' differences, so a rotated or mirrored
    // element can yield negative ones.
    static engine::Rect LocalToScreenRect(engine::ui::RectTransform& rt);
    // (0, 0, screen width, screen height), taken once on first use and never refreshed.
    static const engine::Rect& ScreenRect();
};
