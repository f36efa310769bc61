#pragma once
// Base of every drawn UI element. A graphic draws its node's rectangle (or what lies in
// it) and, when it is a raycast target, is what pointer events hit: only graphics are
// hit, whatever their opacity, and the topmost one drawn wins.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"
#include "engine/ui/UiQuad.h"

namespace engine::ui {

class RectTransform;

// How a graphic is shaded: as it is, or in grey (a locked control). Grey draws the
// texture's luminance and the tint's, keeping alpha.
enum class UiMaterial { Default = 0, Grayscale = 1 };

class Graphic : public Component {
public:
    Color Tint = Color::White();
    bool RaycastTarget = true;
    UiMaterial Material = UiMaterial::Default;

    static void Reflect(ClassBuilder<Graphic>& c);

    RectTransform& Rect() const;
    // Appends this frame's quads in local units, vertex colours already tinted by Tint.
    virtual void Populate(std::vector<UiQuad>& out) { (void)out; }

    // A multiplier set by the control that owns the graphic (a pressed or disabled tint);
    // white when no control drives it.
    Color StateTint() const { return _stateTint; }
    void SetStateTint(Color c) { _stateTint = c; }

protected:
    // Appends an axis-aligned quad from (x0, y0) bottom-left to (x1, y1) top-right, with
    // texture coordinates u0..u1 left to right and v0 (top) .. v1 (bottom).
    static void AppendRect(std::vector<UiQuad>& out, TextureId texture, Color tint, float x0, float y0, float x1,
                           float y1, float u0, float v0, float u1, float v1);

private:
    Color _stateTint = Color::White();
};

}  // namespace engine::ui
