#pragma once
// Keyboard and gamepad focus over the UI, beside the pointer (which it leaves as it is).
//
// One control is focused, on the topmost FocusScope (popups over pages: the last scope in
// drawing order). Each frame, after the pointer events:
// - a move (arrows, WASD, the pad's cross or left stick; held, it repeats) is offered to
//   the focused control first (a slider keeps left and right), else goes to the
//   neighbour the control names, else to the nearest control that way by rectangle
//   centres within a cone, and the focused control is scrolled into view (FocusScroller);
//   a focused scroll view with nothing to focus inside scrolls instead, to its end;
// Keys are InputMap's actions (the defaults named here):
// - confirm (Enter, Space, the pad's south button) is a press at the control's centre,
//   released with the key, through the EventSystem: exactly a tap, so whatever covers it
//   (a block layer) takes it instead;
// - back (Escape, the pad's east button) does the scope's back (FocusScope), or, when it
//   has none, is left unclaimed for the game.
// Keys it acts on are taken (Input::ConsumeKeyPress); on a navigable screen it also
// claims the move axis, so the move keys steer nothing beneath a popup.
//
// The focus mark shows once a move or confirm key is used (the first press only shows
// it) and hides when a pointer goes down, so mouse and touch play look as before. The
// engine draws it (UiDrawer) around the focused control.
//
// Controls: the nodes of the scope (not inside another scope) with a pointer handler that
// takes focus (PointerHandler::TakesFocus: buttons and toggles that take input and are
// Focusable, hold buttons, scroll views with nothing focusable inside), on screen or
// inside a scroll view.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/FocusScope.h"

namespace engine {
class Node;
}

namespace engine::ui {

class FocusNavigator {
public:
    static FocusNavigator& Instance();

    // The frame's keys and pad (engine::Input); the frame loop calls it after the pointers.
    void ProcessInput();

    // The focused control of the topmost scope as of the last ProcessInput (or SetFocus).
    Node* Focused() const;
    FocusScope* Scope() const { return _scope.Get(); }
    bool MarkVisible() const { return _visible && Focused(); }
    // Focuses a control of the topmost scope and shows the mark; false when it is none.
    bool SetFocus(Node* control);
    // One move in a direction (screen axes, +y up); false when focus stayed.
    bool Move(Vec2 direction);

    // The controls focus can reach on a scope, in tree order.
    static std::vector<Node*> Controls(FocusScope& scope);
    // Whether the node carries a handler that takes focus now.
    static bool TakesFocus(const Node& node);
    // Screen centre of a node's rectangle (pixels, origin bottom-left).
    static Vec2 CentreOf(Node& node);

    // A screen that reads the keys itself (a key capture) holds the navigator: while
    // suspended it moves, presses and goes back on nothing. Reset lifts it.
    void SetSuspended(bool on) { _suspended = on; }
    bool Suspended() const { return _suspended; }

    void Reset();

    // The pointer id of confirm presses (a touch no finger gets).
    static constexpr int FocusPointer = 1001;
    // Seconds a held move waits before repeating, then between repeats.
    static constexpr float RepeatDelay = 0.4f, RepeatInterval = 0.12f;

private:
    FocusNavigator() = default;
    void FollowTopScope();
    void EnsureFocus();
    Node* InitialFocus(FocusScope& scope) const;
    void HandleBack();
    void HandleMoves();
    // Offers a move to the focused control first (PointerHandler::TakeNavigation).
    bool FocusedTakes(Vec2 direction);
    void HandleConfirm();
    void PressDown();
    void PressUp();
    void CancelPress();
    void Reveal(Node& control);

    Ref<FocusScope> _scope;
    Ref<Node> _focused;
    bool _visible = false;
    bool _suspended = false;
    bool _pressing = false;
    Vec2 _pressAt;
    Vec2 _repeatDir;
    double _nextRepeat = 0;
};

}  // namespace engine::ui
