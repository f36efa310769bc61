#pragma once
// Appends the UI to a frame's draw list: every graphic of the walk (UiWalker) in order,
// layer 1000 + its canvas's place in drawing order, Order counting up in drawing order
// (so later elements draw over earlier ones and runs of one texture still batch). Opacity
// groups multiply the vertex alpha; masks become clip rectangles; quads wholly outside
// their clip, or fully transparent, are skipped. The keyboard focus mark (FocusNavigator)
// goes over all of it.
//
// The draw list's target size is taken as the screen size (Canvas::SetScreenSize), so a
// resized window re-lays the canvases from the next frame on.
#include "engine/render/DrawList.h"

namespace engine::ui {

class UiDrawer {
public:
    static constexpr int BaseLayer = 1000;

    static void Draw(DrawList& list);
    // Registers Draw as the renderer's UI producer (once; again after a renderer reset).
    static void Install();
};

}  // namespace engine::ui
