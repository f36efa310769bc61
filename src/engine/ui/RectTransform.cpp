/*
 * Lays out UI rectangles from anchors, pivot, size delta and anchored position, and writes the
 * result into the node's local position. Sizes are computed on demand up the parent chain, while
 * positions reach the node only through SyncTo. The last written position and anchor reference are
 * remembered, so a node moved directly by other code is noticed and its move kept. Setters take in
 * such a move first, then sync the node or its subtree. Screen queries sync the ancestors before
 * they use the node's transform.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/SceneChanges.h"
#include "engine/core/Template.h"

namespace engine::ui {

RectTransform& RectTransform::Of(Node& node) {
    if (RectTransform* existing = node.GetExtension<RectTransform>()) return *existing;
    RectTransform& rt = node.EnsureExtension<RectTransform>();
    // Must be set before AnchorReference, which reads the parent through it.
    rt._node = &node;
    Vec3 local = node.LocalPosition();
    rt._writtenReference = rt.AnchorReference();
    rt._writtenLocal = {local.x, local.y};
    // The node's present position is taken over as its anchored position, so gaining a rectangle
    // does not move it.
    rt._anchoredPosition = rt._writtenLocal - rt._writtenReference;
    return rt;
}

RectTransform* RectTransform::Find(const Node& node) { return node.GetExtension<RectTransform>(); }

Vec2 RectTransform::ParentSize() const {
    Node* parent = _node->Parent();
    RectTransform* prt = parent ? Find(*parent) : nullptr;
    return prt ? prt->Size() : Vec2{};
}

// Where the pivot sits, in the parent's local units, when the anchored position is zero.
Vec2 RectTransform::AnchorReference() const {
    Node* parent = _node->Parent();
    RectTransform* prt = parent ? Find(*parent) : nullptr;
    // Without a parent rectangle the reference is zero, and the anchored position equals the local
    // one.
    return prt ? AnchorReferenceIn(prt->Size(), prt->_pivot) : AnchorReferenceIn({}, {});
}

Vec2 RectTransform::AnchorReferenceIn(Vec2 size, Vec2 pivot) const {
    // The parent's bottom-left corner in its own units. For a parent 200 wide with pivot 0.5 it is
    // x = -100; anchors 0 to 1 and an own pivot of 0.25 then put the reference at -100 + 200 *
    // 0.25 = -50.
    Vec2 min{-pivot.x * size.x, -pivot.y * size.y};
    return {min.x + size.x * (_anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x),
            min.y + size.y * (_anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y)};
}

Vec2 RectTransform::Size() const { return SizeIn(ParentSize()); }

Vec2 RectTransform::SizeIn(Vec2 parent) const {
    // Anchors 0 to 1 with a delta of -20 under a parent 200 wide give 180; equal anchors leave the
    // delta alone as the size.
    return {parent.x * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x,
            parent.y * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y};
}

Rect RectTransform::LocalRect() const {
    Vec2 size = Size();
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

void RectTransform::AbsorbDirectMove() {
    Vec3 local = _node->LocalPosition();
    Vec2 now{local.x, local.y};
    if (now != _writtenLocal) {
        // Measured from the reference of the last write, not today's, since the parent may have
        // been resized in between. With reference 100 and anchored 10 the node was written at 110;
        // moved to 130, its anchored position becomes 30.
        _anchoredPosition = now - _writtenReference;
        _writtenLocal = now;
    }
}

Vec2 RectTransform::AnchoredPosition() {
    AbsorbDirectMove();
    return _anchoredPosition;
}

void RectTransform::Sync() {
    AbsorbDirectMove();
    SyncTo(AnchorReference());
}

// Takes the parent's size and pivot from the caller instead of climbing to it, and returns this
// node's size, which a walk down the tree can pass on to the children.
Vec2 RectTransform::SyncUnder(Vec2 parentSize, Vec2 parentPivot) {
    AbsorbDirectMove();
    SyncTo(AnchorReferenceIn(parentSize, parentPivot));
    return SizeIn(parentSize);
}

void RectTransform::SyncTo(Vec2 reference) {
    Vec2 want = reference + _anchoredPosition;
    Vec3 local = _node->LocalPosition();
    // Writes only on a real difference, and keeps z, which layout does not own.
    if (local.x != want.x || local.y != want.y) _node->SetLocalPosition({want.x, want.y, local.z});
    _writtenLocal = want;
    _writtenReference = reference;
}

void RectTransform::SyncTree(Node& node) {
    // A node without a rectangle is not placed itself, but its children are still visited.
    if (RectTransform* rt = Find(node)) rt->Sync();
    for (int i = 0; i < node.ChildCount(); ++i) SyncTree(*node.Child(i));
}

void RectTransform::SyncChain() {
    // Ancestors are placed first, since their positions feed this node's world transform. The
    // climb ends at the first parent without a rectangle.
    if (Node* parent = _node->Parent())
        if (RectTransform* prt = Find(*parent)) prt->SyncChain();
    Sync();
}

void RectTransform::Relayout() { SyncTree(*_node); }

void RectTransform::SetAnchorMin(Vec2 v) { SetAnchors(v, _anchorMax); }
void RectTransform::SetAnchorMax(Vec2 v) { SetAnchors(_anchorMin, v); }

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    SceneChanges::Note();  // the rectangle can change without the node moving
    AbsorbDirectMove();
    _anchorMin = min;
    _anchorMax = max;
    Relayout();
}

void RectTransform::SetPivot(Vec2 v) {
    SceneChanges::Note();  // the rectangle can change without the node moving
    AbsorbDirectMove();
    _pivot = v;
    Relayout();
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    // Has to come before the assignment: otherwise Sync would find a pending direct move and
    // overwrite v with it.
    AbsorbDirectMove();
    _anchoredPosition = v;
    Sync();  // children are relative to this node's pivot: they do not move locally
}

void RectTransform::SetSizeDelta(Vec2 v) {
    SceneChanges::Note();  // the rectangle can change without the node moving
    AbsorbDirectMove();
    _sizeDelta = v;
    Relayout();
}

void RectTransform::SetSize(Vec2 size) {
    Vec2 parent = ParentSize();
    // The inverse of SizeIn: 150 under a parent 200 wide with anchors 0 to 1 stores -50. It holds
    // for the parent's present size; a stretched node still follows later changes.
    SetSizeDelta({size.x - parent.x * (_anchorMax.x - _anchorMin.x), size.y - parent.y * (_anchorMax.y - _anchorMin.y)});
}

void RectTransform::ScreenCorners(Vec2 out[4]) {
    SyncChain();
    Rect r = LocalRect();
    // Order is bottom left, top left, top right, bottom right, before any rotation.
    const Vec2 local[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    for (int i = 0; i < 4; ++i) {
        Vec3 p = _node->TransformPoint({local[i].x, local[i].y, 0});
        out[i] = {p.x, p.y};
    }
}

Rect RectTransform::ScreenRect() {
    Vec2 c[4];
    ScreenCorners(c);
    // Starts from a real corner, not from zero, which would stretch the bounds to the origin.
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::fmin(minX, c[i].x);
        maxX = std::fmax(maxX, c[i].x);
        minY = std::fmin(minY, c[i].y);
        maxY = std::fmax(maxY, c[i].y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Unlike ScreenRect this does not sync, so the node and its ancestors must already be laid out.
Rect RectTransform::ScreenBoundsOf(const Node& node, const Rect& r) {
    if (node.Rotation() == Quat::Identity()) {
        // Most of the UI: the same numbers TransformPoint gives, without its rotations.
        Vec3 p = node.Position(), s = node.LossyScale();
        float x0 = p.x + s.x * r.x, x1 = p.x + s.x * (r.x + r.width);
        float y0 = p.y + s.y * r.y, y1 = p.y + s.y * (r.y + r.height);
        // A negative scale swaps the edges: at p.x 50 with scale -1, a rectangle from 0 to 10
        // gives 50 and 40, returned as x 40, width 10.
        return {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
    }
    // Three corners fix the parallelogram; the fourth is their sum's rest.
    Vec3 a = node.TransformPoint({r.x, r.y, 0});
    Vec3 b = node.TransformPoint({r.x + r.width, r.y, 0});
    Vec3 c = node.TransformPoint({r.x, r.y + r.height, 0});
    Vec3 d = b + c - a;
    float minX = std::fmin(std::fmin(a.x, b.x), std::fmin(c.x, d.x));
    float maxX = std::fmax(std::fmax(a.x, b.x), std::fmax(c.x, d.x));
    float minY = std::fmin(std::fmin(a.y, b.y), std::fmin(c.y, d.y));
    float maxY = std::fmax(std::fmax(a.y, b.y), std::fmax(c.y, d.y));
    return {minX, minY, maxX - minX, maxY - minY};
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) {
    SyncChain();
    Vec3 p = _node->InverseTransformPoint({screen.x, screen.y, 0});
    return {p.x, p.y};
}

Vec2 RectTransform::LocalToScreen(Vec2 local) {
    SyncChain();
    Vec3 p = _node->TransformPoint({local.x, local.y, 0});
    return {p.x, p.y};
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) {
    Vec3 scale = _node->LossyScale();
    if (scale.x == 0 || scale.y == 0) return false;  // a collapsed node covers nothing
    // Tested in local space, so a rotated rectangle is hit by its true shape and not by its screen
    // bounds.
    return LocalRect().Contains(ScreenToLocal(screen));
}

namespace {

const char* const RectKeys[] = {"anchorMin", "anchorMax", "anchor", "pivot", "anchoredPosition", "sizeDelta"};

// Indexes without checks; the value must already have passed CheckRect.
Vec2 ReadVec2(const nlohmann::json& j) { return {j[0].get<float>(), j[1].get<float>()}; }

std::optional<std::string> CheckRect(const nlohmann::json& j) {
    if (!j.is_object()) return "expected an object";
    for (auto& [key, value] : j.items()) {
        bool known = false;
        for (const char* k : RectKeys) known = known || key == k;
        // Refusing unknown keys turns a misspelt one into an error instead of a silently ignored
        // setting.
        if (!known) return "unknown key '" + key + "'";
        if (auto err = FieldCodec<Vec2>::Check(value)) return key + ": " + *err;
    }
    if (j.contains("anchor") && (j.contains("anchorMin") || j.contains("anchorMax")))
        return "\"anchor\" sets both anchors: give it or anchorMin/anchorMax, not both";
    return std::nullopt;
}

void ApplyRect(Node& node, const nlohmann::json& j) {
    // The template's "position", read before the setters below re-lay the node from it.
    const Vec3 position = node.LocalPosition();
    RectTransform& rt = RectTransform::Of(node);
    // Starts from the current anchors, so a template that gives only one of them keeps the other.
    Vec2 min = rt.AnchorMin(), max = rt.AnchorMax();
    if (j.contains("anchor")) min = max = ReadVec2(j["anchor"]);
    if (j.contains("anchorMin")) min = ReadVec2(j["anchorMin"]);
    if (j.contains("anchorMax")) max = ReadVec2(j["anchorMax"]);
    rt.SetAnchors(min, max);
    if (j.contains("pivot")) rt.SetPivot(ReadVec2(j["pivot"]));
    if (j.contains("sizeDelta")) rt.SetSizeDelta(ReadVec2(j["sizeDelta"]));
    // Comes last, to replace whatever anchored position the steps above derived. Without the key,
    // "position" is read as an offset from the anchors: x = 10 with a reference of 100 ends at
    // local x 110.
    rt.SetAnchoredPosition(j.contains("anchoredPosition") ? ReadVec2(j["anchoredPosition"])
                                                          : Vec2{position.x, position.y});
}

}  // namespace

// Ties the "rect" key of template nodes to the check and apply functions above.
void RectTransform::RegisterTemplateKey() { Template::RegisterNodeKey({"rect", CheckRect, ApplyRect}); }

}  // namespace engine::ui
