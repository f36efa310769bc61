#include "engine/ui/RowLayout.h"

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void RowLayout::Reflect(ClassBuilder<RowLayout>& c) {
    c.Field("Spacing", &RowLayout::Spacing).Field("PaddingLeft", &RowLayout::PaddingLeft).Field("Centred", &RowLayout::Centred);
}

namespace {

// A child on its way out already leaves its place to the next one.
bool Placed(const Node* child) { return child->ActiveSelf() && !child->IsDestroying(); }

}  // namespace

void RowLayout::Arrange() {
    const Vec2 leftMiddle{0, 0.5f};
    Node* row = GetNode();
    float x = PaddingLeft;
    if (Centred) {
        float width = 0;
        int placed = 0;
        for (int i = 0; i < row->ChildCount(); ++i)
            if (Node* child = row->Child(i); Placed(child)) {
                width += RectTransform::Of(*child).Size().x;
                ++placed;
            }
        if (placed > 1) width += Spacing * static_cast<float>(placed - 1);
        x = (RectTransform::Of(*row).Size().x - width) / 2;
    }
    for (int i = 0; i < row->ChildCount(); ++i) {
        Node* child = row->Child(i);
        if (!Placed(child)) continue;
        RectTransform& rt = RectTransform::Of(*child);
        const float width = rt.Size().x;
        // Each setter re-lays the child's subtree: only the ones that differ are called.
        if (rt.AnchorMin() != leftMiddle || rt.AnchorMax() != leftMiddle) rt.SetAnchors(leftMiddle, leftMiddle);
        if (rt.Pivot() != leftMiddle) rt.SetPivot(leftMiddle);
        if (rt.AnchoredPosition() != Vec2{x, 0}) rt.SetAnchoredPosition({x, 0});
        x += width + Spacing;
    }
}

}  // namespace engine::ui
