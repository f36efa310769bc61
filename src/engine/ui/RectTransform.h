#pragma once
// The layout rectangle of a UI node: anchors in the parent's rectangle, a pivot, an
// anchored position and a size delta. Rotation and scale are the node's own local ones.
//
// Spaces: a node's "local units" are those of its own transform; under a root canvas the
// world transform maps them to screen pixels (origin bottom-left, y up), because the
// canvas node sits at the screen centre with the scale factor as its local scale.
//
// Invariants:
// - The node's local position (x, y) is derived: anchor reference point of the parent's
//   rectangle + anchored position. Sync() keeps them agreeing.
// - Someone else may move the node directly (tweens, SetPosition): the next Sync() reads
//   that move back into the anchored position, relative to the reference point that was
//   in force when the position was last written. So a parent that changes size keeps
//   its children's anchored positions, and a direct move keeps working too.
// - A parent without a rectangle counts as a zero-size rectangle at its origin.
#include "engine/core/Math.h"
#include "engine/core/Node.h"

namespace engine::ui {

class RectTransform : public Node::Extension {
public:
    // The node's rectangle, created with the defaults (centred anchors and pivot,
    // 100 x 100) and the node's current position as anchored position when absent.
    static RectTransform& Of(Node& node);
    // nullptr when the node has no rectangle yet.
    static RectTransform* Find(const Node& node);

    Node& GetNode() const { return *_node; }

    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    Vec2 Pivot() const { return _pivot; }
    Vec2 AnchoredPosition();
    Vec2 SizeDelta() const { return _sizeDelta; }
    // Each setter keeps the anchored position and re-lays the node and its subtree.
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);
    // Sets the size delta so that the rectangle is exactly `size` with the current anchors.
    void SetSize(Vec2 size);

    // Size of the rectangle in local units: parent size x (anchorMax - anchorMin) + size delta.
    Vec2 Size() const;
    // The rectangle in local units, relative to the pivot (x, y is the bottom-left corner).
    Rect LocalRect() const;
    // Corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    void ScreenCorners(Vec2 out[4]);
    // Axis-aligned bounds of the corners in screen pixels.
    Rect ScreenRect();
    // For a walk from the root that hands each node its parent's rectangle size and pivot
    // (zeros under a node without a rectangle): Sync() without looking up the chain.
    // Returns this rectangle's size, to hand on to the children.
    Vec2 SyncUnder(Vec2 parentSize, Vec2 parentPivot);
    // Screen bounds of a rectangle in the node's local units, whose chain is laid out.
    static Rect ScreenBoundsOf(const Node& node, const Rect& local);
    // Whether a screen point lies inside the (possibly rotated) rectangle.
    bool ContainsScreenPoint(Vec2 screen);
    Vec2 ScreenToLocal(Vec2 screen);
    Vec2 LocalToScreen(Vec2 local);

    // Brings the node's local position in line with its anchored position and parent.
    void Sync();
    // Sync() on this node and every descendant, parents first.
    static void SyncTree(Node& node);
    // Sync() on every ancestor with a rectangle, from the top down, then on this node:
    // what world (screen) positions need.
    void SyncChain();

    // Template node key "rect": {"anchorMin": [x, y], "anchorMax": [x, y], "anchor": [x, y]
    // (both at once), "pivot": [x, y], "anchoredPosition": [x, y], "sizeDelta": [w, h]},
    // every key optional. Without "anchoredPosition" the node's "position" (x, y) is taken
    // as the anchored position.
    static void RegisterTemplateKey();

private:
    Vec2 ParentSize() const;
    Vec2 AnchorReference() const;
    Vec2 AnchorReferenceIn(Vec2 parentSize, Vec2 parentPivot) const;
    Vec2 SizeIn(Vec2 parentSize) const;
    void SyncTo(Vec2 reference);
    void AbsorbDirectMove();
    void Relayout();

    Node* _node = nullptr;  // owner; the extension lives and dies with it
    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _anchoredPosition;
    Vec2 _sizeDelta{100, 100};
    Vec2 _writtenLocal;      // local (x, y) last written by Sync
    Vec2 _writtenReference;  // anchor reference in force at that write
};

}  // namespace engine::ui
