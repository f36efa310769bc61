#pragma once
// Pointer notifications for components. A component that derives from this (besides
// Component) declares which events it takes; the event system delivers each event to
// the handlers of the first node, from the node under the pointer up to its canvas,
// that has a handler for it (so a tap on a button's label reaches the button).
//
// Semantics, per pointer:
// - Down goes to the first node that takes Down; when none does, the first node that
//   takes Click is the pressed node.
// - Drag starts once the pointer moved DragThreshold pixels from where it went down
//   (at once for handlers that ask for no threshold): BeginDrag, then Drag on each move,
//   EndDrag on release. When the dragged node is not the pressed node, the pressed node
//   gets Up as the drag starts and no click follows (a list scrolls, its button does not fire).
// - Up goes to the pressed node on release; Click follows only when the node under the
//   pointer at release has the pressed node as its click handler (released over the same
//   element, even after leaving and coming back).
// - Enter/Exit follow the nodes under the pointer: the mouse hovers, a touch hovers
//   only while down and exits everything on release.
// - A node whose handler yields to controls below it (YieldsToControlsBelow) is seen
//   through when the first target beneath it belongs to a control: the control is hit.
#include <string>

#include "engine/ui/PointerEventData.h"

namespace engine::ui {

class PointerHandler {
public:
    enum Event : unsigned {
        Down = 1u << 0,
        Up = 1u << 1,
        Click = 1u << 2,
        PotentialDrag = 1u << 3,  // on press, to the drag target (stops a list's inertia)
        BeginDrag = 1u << 4,
        Drag = 1u << 5,
        EndDrag = 1u << 6,
        Enter = 1u << 7,
        Exit = 1u << 8,
    };
    virtual ~PointerHandler() = default;

    // Bit set of the events above that this handler takes.
    virtual unsigned HandledPointerEvents() const = 0;
    // False: drag events start with the first movement.
    virtual bool UseDragThreshold() const { return true; }
    // True for a pass-through area (a touch pad over the whole screen): raycasts look
    // beneath its node, and a control there that takes presses, clicks or drags gets the
    // pointer; anywhere else the area does.
    virtual bool YieldsToControlsBelow() const { return false; }
    // A control keyboard and gamepad focus can reach now (see FocusNavigator): it takes
    // presses as a player would tap them. Only controls say yes.
    virtual bool TakesFocus() const { return false; }
    // A focused control may keep a navigation move for itself (a slider steps its value
    // with left and right); true when it did, and focus then stays.
    virtual bool TakeNavigation(Vec2 /*direction*/) { return false; }
    // The name of the method a template bound this control's press to (for automation's
    // list of buttons); empty when code, not a template, says what it does.
    virtual std::string BoundMethod() const { return ""; }

    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnInitializePotentialDrag(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
};

}  // namespace engine::ui
