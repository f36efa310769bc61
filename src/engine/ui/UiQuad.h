#pragma once
// A quad a graphic produces, in its node's local units (relative to the pivot, y up).
// Corners in the DrawList's order as seen on screen: top-left, top-right, bottom-right,
// bottom-left.
#include "engine/render/DrawList.h"

namespace engine::ui {

struct UiQuad {
    TextureId Texture;
    DrawVertex Corners[4];
};

}  // namespace engine::ui
