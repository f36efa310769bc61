#pragma once
// Lays the active children of its node out in a row: left to right in child order from
// the left edge of the node's rectangle (after PaddingLeft), or as one block centred in
// it when Centred, each as wide as its own rectangle, Spacing apart, vertically centred. Children are re-placed every LateUpdate,
// so a child added, removed or resized this frame is in place before the frame is drawn;
// a child already in place is not touched.
//
// Template fields: Spacing, PaddingLeft, Centred.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace engine::ui {

class RowLayout : public Component {
public:
    float Spacing = 0;
    float PaddingLeft = 0;
    bool Centred = false;

    static void Reflect(ClassBuilder<RowLayout>& c);

    // Places the children now (LateUpdate does the same each frame).
    void Arrange();
    void LateUpdate() override { Arrange(); }
};

}  // namespace engine::ui
