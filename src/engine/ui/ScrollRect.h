#pragma once
// A scroll view: dragging moves Content inside Viewport along the enabled axes. Content
// must be a child of Viewport (the viewport usually carries a RectMask and a raycast
// target image). Clamped movement keeps the content covering the viewport: content
// smaller than the viewport stays pinned at its pivot's side (a list with its pivot at
// the top stays at the top). Released with speed, the content glides on and slows by
// DecelerationRate per second. Scrolling runs on unscaled time, so lists scroll while
// the game is paused.
//
// NormalizedPosition is 0..1 per axis: x 0 shows the left end, y 0 the bottom end.
// Keyboard focus on a control inside scrolls the least distance that shows it. A view
// with no control inside to focus and more than it shows (a list to read) takes focus
// itself, and a move then scrolls it by a third of the view until its end.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"
#include "engine/ui/FocusScroller.h"
#include "engine/ui/PointerHandler.h"

namespace engine::ui {

class RectTransform;

enum class ScrollMovement { Unrestricted = 0, Clamped = 1 };

class ScrollRect : public Component, public PointerHandler, public FocusScroller {
public:
    Ref<Node> Content;
    Ref<Node> Viewport;  // empty: the scroll rect's own node
    bool Horizontal = true;
    bool Vertical = true;
    ScrollMovement Movement = ScrollMovement::Clamped;
    bool Inertia = true;
    float DecelerationRate = 0.135f;

    static void Reflect(ClassBuilder<ScrollRect>& c);

    Vec2 NormalizedPosition();
    void SetNormalizedPosition(Vec2 value);
    Vec2 Velocity() const { return _velocity; }
    void StopMovement() { _velocity = {}; }
    bool IsDragging() const { return _dragging; }
    // Called with the normalized position whenever the content moved.
    int AddListener(std::function<void(Vec2)> listener);
    void RemoveAllListeners() { _listeners.clear(); }

    unsigned HandledPointerEvents() const override { return PotentialDrag | BeginDrag | Drag | EndDrag; }
    void OnInitializePotentialDrag(const PointerEventData&) override { StopMovement(); }
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData&) override { _dragging = false; }

    void ScrollToShow(Node& control) override;
    bool TakesFocus() const override;
    // Scrolls a third of the view in a direction (screen axes); false at that end.
    bool ScrollStep(Vec2 direction);

    void LateUpdate() override;
    void OnDisable() override;

private:
    RectTransform* ContentRect() const;
    RectTransform* ViewRect() const;
    // Content and view bounds in the viewport's local units (content bounds widened to
    // the view's size around its pivot when smaller).
    bool Bounds(Rect& content, Rect& view) const;
    // What must be added to the content position `delta` away from now to keep it clamped.
    Vec2 ClampOffset(Vec2 delta) const;
    void SetContentPosition(Vec2 position);
    void NotifyIfMoved();

    bool _dragging = false;
    Vec2 _pointerStart;  // pointer at drag start, viewport local units
    Vec2 _contentStart;
    Vec2 _velocity;
    Vec2 _previousPosition;
    bool _hasPrevious = false;
    Vec2 _notifiedPosition;
    bool _notified = false;
    std::vector<std::pair<int, std::function<void(Vec2)>>> _listeners;
    int _nextListener = 1;
};

}  // namespace engine::ui
