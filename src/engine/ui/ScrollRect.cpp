/*
 * Turns drags, glide, focus moves and outside calls into positions of the content rectangle.
 * Dragging, gliding, stepping and showing a control work out a wanted position, add the correction
 * from ClampOffset and pass the result to SetContentPosition, which writes it and reports the
 * move. Bounds supplies the geometry, with content and view in one coordinate space. LateUpdate
 * glides or measures drag speed, then keeps the position for the next frame.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void ScrollRect::Reflect(ClassBuilder<ScrollRect>& c) {
    c.Field("Content", &ScrollRect::Content)
        .Field("Viewport", &ScrollRect::Viewport)
        .Field("Horizontal", &ScrollRect::Horizontal)
        .Field("Vertical", &ScrollRect::Vertical)
        .Field("Movement", &ScrollRect::Movement)
        .Field("Inertia", &ScrollRect::Inertia)
        .Field("DecelerationRate", &ScrollRect::DecelerationRate);
}

RectTransform* ScrollRect::ContentRect() const {
    Node* n = Content.Get();
    return n ? &RectTransform::Of(*n) : nullptr;
}

RectTransform* ScrollRect::ViewRect() const {
    Node* n = Viewport.Get() ? Viewport.Get() : GetNode();
    return &RectTransform::Of(*n);
}

// Syncs the viewport first, because the content's place is derived from its parent's size. As a
// direct child, the content has its local position in the viewport's units already; its scale is
// applied here, its rotation is not. Without content, returns false and leaves both outputs
// untouched.
bool ScrollRect::Bounds(Rect& content, Rect& view) const {
    RectTransform* crt = ContentRect();
    if (!crt) return false;
    RectTransform* vrt = ViewRect();
    vrt->Sync();
    crt->Sync();
    view = vrt->LocalRect();
    Rect r = crt->LocalRect();
    Vec3 p = crt->GetNode().LocalPosition(), s = crt->GetNode().LocalScale();
    content = {p.x + r.x * s.x, p.y + r.y * s.y, r.width * s.x, r.height * s.y};
    Vec2 pivot = crt->Pivot();
    // The added space goes on the side away from the pivot. Content 100 high with pivot y 1 in a
    // view of 300 starts 300 below its position instead of 100, so its top edge stays where it
    // was.
    if (content.width < view.width) {
        content.x -= (view.width - content.width) * pivot.x;
        content.width = view.width;
    }
    if (content.height < view.height) {
        content.y -= (view.height - content.height) * pivot.y;
        content.height = view.height;
    }
    return true;
}

namespace {
// Looks for a gap between a content edge and the view edge it should cover. For a view 0..300,
// content at 20..520 gives -20 and content at -250..250 gives 50. The tolerance keeps rounding
// residue from counting as a gap.
float AxisOffset(float contentMin, float contentMax, float viewMin, float viewMax) {
    float minOffset = viewMin - contentMin, maxOffset = viewMax - contentMax;
    if (minOffset < -0.001f) return minOffset;
    if (maxOffset > 0.001f) return maxOffset;
    return 0;
}
}  // namespace

Vec2 ScrollRect::ClampOffset(Vec2 delta) const {
    Rect content, view;
    if (Movement != ScrollMovement::Clamped || !Bounds(content, view)) return {};
    Vec2 offset;
    if (Horizontal)
        offset.x = AxisOffset(content.x + delta.x, content.x + content.width + delta.x, view.x, view.x + view.width);
    if (Vertical)
        offset.y = AxisOffset(content.y + delta.y, content.y + content.height + delta.y, view.y, view.y + view.height);
    return offset;
}

void ScrollRect::SetContentPosition(Vec2 position) {
    RectTransform* crt = ContentRect();
    if (!crt) return;
    Vec2 old = crt->AnchoredPosition();
    // Takes the position before the first write as the baseline, so this move is reported instead
    // of being swallowed as the starting position.
    if (!_notified) {
        _notified = true;
        _notifiedPosition = old;
    }
    if (old != position) crt->SetAnchoredPosition(position);
    NotifyIfMoved();
}

void ScrollRect::NotifyIfMoved() {
    RectTransform* crt = ContentRect();
    if (!crt) return;
    Vec2 now = crt->AnchoredPosition();
    if (_notified && now == _notifiedPosition) return;
    bool first = !_notified;
    _notified = true;
    _notifiedPosition = now;
    if (first) return;  // the starting position is not a move
    Vec2 normalized = NormalizedPosition();
    // A copy, so a listener may add or clear listeners while the loop runs.
    auto listeners = _listeners;
    for (auto& [id, listener] : listeners)
        if (listener) listener(normalized);
}

Vec2 ScrollRect::NormalizedPosition() {
    Rect content, view;
    if (!Bounds(content, view)) return {};
    auto axis = [](float cMin, float cSize, float vMin, float vSize) {
        float hidden = cSize - vSize;
        if (hidden <= 0) return vMin > cMin + 0.001f ? 1.0f : 0.0f;
        return (vMin - cMin) / hidden;
    };
    return {axis(content.x, content.width, view.x, view.width), axis(content.y, content.height, view.y, view.height)};
}

void ScrollRect::SetNormalizedPosition(Vec2 value) {
    Rect content, view;
    RectTransform* crt = ContentRect();
    if (!crt || !Bounds(content, view)) return;
    Vec2 pos = crt->AnchoredPosition();
    // Adds the distance from the current content edge to the wanted one: value 0.25 with 200 units
    // hidden wants the edge 50 before the view's.
    pos.x += (view.x - value.x * (content.width - view.width)) - content.x;
    pos.y += (view.y - value.y * (content.height - view.height)) - content.y;
    _velocity = {};
    SetContentPosition(pos);
}

namespace {
// How far the content moves on one axis so that [lo, hi] lies inside [viewLo, viewHi]
// (its leading edge first when it is larger than the view).
float ShowAxis(float lo, float hi, float viewLo, float viewHi) {
    if (lo < viewLo || hi - lo > viewHi - viewLo) return viewLo - lo;
    if (hi > viewHi) return viewHi - hi;
    return 0;
}
}  // namespace

void ScrollRect::ScrollToShow(Node& control) {
    RectTransform* crt = ContentRect();
    if (!crt || !control.IsDescendantOf(&crt->GetNode())) return;
    RectTransform* vrt = ViewRect();
    vrt->Sync();
    Rect s = RectTransform::Of(control).ScreenRect();
    Vec2 a = vrt->ScreenToLocal({s.x, s.y}), b = vrt->ScreenToLocal({s.x + s.width, s.y + s.height});
    Rect view = vrt->LocalRect();
    Vec2 shift;
    // Top and left edges lead: lists read from there.
    if (Horizontal) shift.x = ShowAxis(std::fmin(a.x, b.x), std::fmax(a.x, b.x), view.x, view.x + view.width);
    // Negating the axis makes the top the leading edge. A view -300..0 and a control -340..-280
    // become 0..300 and 280..340; ShowAxis gives -40, and negating that moves the content up by
    // 40.
    if (Vertical) shift.y = -ShowAxis(-std::fmax(a.y, b.y), -std::fmin(a.y, b.y), -(view.y + view.height), -view.y);
    if (shift.x == 0 && shift.y == 0) return;
    shift += ClampOffset(shift);
    _velocity = {};
    SetContentPosition(crt->AnchoredPosition() + shift);
}

namespace {
bool HasFocusableBelow(const Node& node) {
    for (int i = 0; i < node.ChildCount(); ++i) {
        const Node& child = *node.Child(i);
        if (!child.ActiveInHierarchy()) continue;
        for (int c = 0; c < child.ComponentCount(); ++c)
            if (auto* h = dynamic_cast<PointerHandler*>(child.ComponentAt(c)); h && h->TakesFocus()) return true;
        if (HasFocusableBelow(child)) return true;
    }
    return false;
}
}  // namespace

bool ScrollRect::TakesFocus() const {
    Node* content = Content.Get();
    if (!IsActiveAndEnabled() || !content || HasFocusableBelow(*content)) return false;
    // Content that fits the view has nothing to read further: no stop for the focus.
    Rect c, v;
    if (!Bounds(c, v)) return false;
    return (Horizontal && c.width - v.width > 0.5f) || (Vertical && c.height - v.height > 0.5f);
}

bool ScrollRect::ScrollStep(Vec2 direction) {
    RectTransform* crt = ContentRect();
    if (!crt) return false;
    Vec2 view = ViewRect()->Size();
    // Content moves against the look: to see further down, it goes up.
    Vec2 shift{Horizontal ? -direction.x * view.x / 3 : 0, Vertical ? -direction.y * view.y / 3 : 0};
    if (shift.x == 0 && shift.y == 0) return false;
    shift += ClampOffset(shift);
    // The clamp shortens a step near the end: with 30 units left, a step of 100 becomes 30, and
    // the next one 0, which returns false.
    if (std::fabs(shift.x) < 0.5f && std::fabs(shift.y) < 0.5f) return false;
    _velocity = {};
    SetContentPosition(crt->AnchoredPosition() + shift);
    return true;
}

int ScrollRect::AddListener(std::function<void(Vec2)> listener) {
    _listeners.emplace_back(_nextListener, std::move(listener));
    return _nextListener++;
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    RectTransform* crt = ContentRect();
    if (!crt) return;
    _dragging = true;
    _velocity = {};
    // From the press, not from where the threshold was crossed: the content stays under the finger.
    _pointerStart = ViewRect()->ScreenToLocal(e.PressPosition);
    _contentStart = crt->AnchoredPosition();
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    RectTransform* crt = ContentRect();
    if (!_dragging || !crt) return;
    Vec2 now = crt->AnchoredPosition();
    Vec2 pos = _contentStart + (ViewRect()->ScreenToLocal(e.Position) - _pointerStart);
    if (!Horizontal) pos.x = now.x;
    if (!Vertical) pos.y = now.y;
    pos += ClampOffset(pos - now);
    SetContentPosition(pos);
}

void ScrollRect::LateUpdate() {
    RectTransform* crt = ContentRect();
    if (!crt) return;
    float dt = Time::UnscaledDeltaTime();
    Vec2 pos = crt->AnchoredPosition();
    if (!_dragging && dt > 0) {
        Vec2 start = pos;
        // Raising the rate to the power of dt makes the glide independent of the frame rate: at
        // 0.135, a speed of 1000 is down to 135 after one second.
        for (float* v : {&_velocity.x, &_velocity.y}) {
            float& axisPos = v == &_velocity.x ? pos.x : pos.y;
            if (!Inertia) { *v = 0; continue; }
            *v *= std::pow(DecelerationRate, dt);
            if (std::fabs(*v) < 1) *v = 0;
            axisPos += *v * dt;
        }
        // Runs even at zero velocity, so content resized or moved from outside is brought back
        // over the view. An axis that needed correcting has hit its end and loses its speed.
        Vec2 offset = ClampOffset(pos - start);
        if (offset.x != 0) _velocity.x = 0;
        if (offset.y != 0) _velocity.y = 0;
        SetContentPosition(pos + offset);
    }
    if (_dragging && Inertia && dt > 0 && _hasPrevious) {
        Vec2 current = (pos - _previousPosition) / dt;
        // Smooths the measured speed: at dt 0.02 the frame counts for a fifth, and from 0.1 on it
        // replaces the old value.
        _velocity = _velocity + (current - _velocity) * std::fmin(1.0f, dt * 10);
    }
    _previousPosition = crt->AnchoredPosition();
    _hasPrevious = true;
    NotifyIfMoved();
}

void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = {};
    // Otherwise a move made while disabled could be measured as the speed of a single frame.
    _hasPrevious = false;
}

}  // namespace engine::ui
