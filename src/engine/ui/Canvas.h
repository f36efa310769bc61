#pragma once
// The root of a UI tree. A canvas on a root node scales its tree to the screen the way
// the genre's canvas scalers do: with reference resolution (rw, rh), screen (w, h) and
// match m in [0, 1] (0 follows the width, 1 the height), the scale factor is
//   s = 2 ^ lerp(log2(w / rw), log2(h / rh), m),
// the canvas node's local scale is (s, s, s), its rectangle is (w / s) x (h / s) canvas
// units, and it sits at the screen centre. The player's UI scale u (UserScale, 1 unless
// set) multiplies s, so at u = 1.5 every control is half as large again and the canvas
// rectangle shrinks to match: anchored layouts still fill the screen. So canvas units times s are screen pixels and
// every UI node's world position is its position in screen pixels (origin bottom-left,
// y up). A canvas below another node is laid out as a plain rectangle.
//
// Canvases draw and take pointer events in order of SortingOrder, then of enabling.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"

namespace engine::ui {

class RectTransform;

class Canvas : public Component {
public:
    Vec2 ReferenceResolution{1920, 1080};
    float MatchWidthOrHeight = 0;
    int SortingOrder = 0;

    static void Reflect(ClassBuilder<Canvas>& c);

    // The screen in pixels. The backend sets it when the window opens or resizes (the
    // headless backend: its offscreen size); 1920 x 1080 until then.
    static void SetScreenSize(Vec2 pixels);
    static Vec2 ScreenSize();
    // The player's UI scale for every root canvas, clamped to [MinUserScale, MaxUserScale].
    static void SetUserScale(float scale);
    static float UserScale();
    static constexpr float MinUserScale = 0.5f, MaxUserScale = 2;

    // Enabled root canvases in drawing order.
    static std::vector<Canvas*> ActiveCanvases();
    // The first of them, nullptr when there is none.
    static Canvas* Main();
    // The nearest canvas at or above the node, nullptr when there is none.
    static Canvas* Of(const Node& node);
    // Refresh() on every enabled root canvas.
    static void RefreshAll();

    // Applies the scale factor and the canvas rectangle for the current screen size.
    void Refresh();
    float ScaleFactor() const;
    // The canvas rectangle in canvas units.
    Vec2 Size() const;
    // max(reference width / canvas width, reference height / canvas height).
    float UiScale() const;
    // Screen pixels to the canvas node's local units (origin at the canvas centre) and back.
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;
    RectTransform& Rect() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool IsRoot() const;
    int _enableSerial = 0;
};

}  // namespace engine::ui
