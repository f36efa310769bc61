#pragma once
// Clips everything below its node (not the node's own graphics) to the node's
// rectangle, as the screen-aligned bounds of its corners. Nested masks intersect.
// Clipped-away parts neither draw nor take pointer events.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace engine::ui {

class RectMask : public Component {
public:
    static void Reflect(ClassBuilder<RectMask>&) {}
};

}  // namespace engine::ui
