/*
 * Gives drawn elements their reflected fields, their rectangle and a helper that builds one
 * textured quad.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Graphic::Reflect(ClassBuilder<Graphic>& c) {
    c.Field("Tint", &Graphic::Tint).Field("RaycastTarget", &Graphic::RaycastTarget).Field("Material", &Graphic::Material);
}

RectTransform& Graphic::Rect() const { return RectTransform::Of(*GetNode()); }

void Graphic::AppendRect(std::vector<UiQuad>& out, TextureId texture, Color tint, float x0, float y0, float x1,
                         float y1, float u0, float v0, float u1, float v1) {
    UiQuad q;
    q.Texture = texture;
    // Corners run clockwise from the top left. The upper y1 pairs with v0 because v grows
    // downwards while y grows upwards.
    q.Corners[0] = {{x0, y1}, tint, {u0, v0}};
    q.Corners[1] = {{x1, y1}, tint, {u1, v0}};
    q.Corners[2] = {{x1, y0}, tint, {u1, v1}};
    q.Corners[3] = {{x0, y0}, tint, {u0, v1}};
    out.push_back(q);
}

}  // namespace engine::ui
