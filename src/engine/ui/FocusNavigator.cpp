/*
 * Moves focus between controls by keys and gamepad. ProcessInput settles the scope and the focused
 * control, then handles back, directions and confirm in that order. Confirm and a back button are
 * played through EventSystem as presses of FocusPointer at the control's centre, so the usual
 * pointer handlers answer them. _pressing marks a confirm still down; moving to another scope or
 * control cancels it first, so its release cannot click something else. While _visible is false, a
 * direction or confirm only shows the focus.
 */
#include "engine/ui/FocusNavigator.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/TestReset.h"
#include "engine/core/Time.h"
#include "engine/render/Input.h"
#include "engine/render/InputMap.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/FocusScroller.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {
namespace {

// A stick counts as pushed past this, along its stronger axis.
constexpr float StickThreshold = 0.5f;

struct MoveAction {
    Action Act;
    Vec2 Dir;
};
constexpr MoveAction Moves[] = {
    {Action::Up, {0, 1}}, {Action::Down, {0, -1}}, {Action::Left, {-1, 0}}, {Action::Right, {1, 0}}};

// Consuming comes first in the test, so all four presses are used up: Up and Right pressed in one
// frame give Up, and Right is not left over for a later step.
Vec2 TakeDirection() {
    Vec2 dir;
    for (const MoveAction& m : Moves)
        if (InputMap::ConsumePress(m.Act) && dir.x == 0 && dir.y == 0) dir = m.Dir;
    return dir;
}

// Held keys win over the stick, in the order of Moves. The stick snaps to its stronger axis, x on
// a tie: (0.3, -0.7) gives down, (0.6, 0.6) right and (0.3, 0.4) nothing.
Vec2 HeldDirection() {
    for (const MoveAction& m : Moves)
        if (InputMap::Held(m.Act)) return m.Dir;
    Vec2 s = Input::GamepadStick();
    if (std::fmax(std::fabs(s.x), std::fabs(s.y)) < StickThreshold) return {};
    if (std::fabs(s.x) >= std::fabs(s.y)) return {s.x > 0 ? 1.0f : -1.0f, 0};
    return {0, s.y > 0 ? 1.0f : -1.0f};
}

bool IsZero(Vec2 v) { return v.x == 0 && v.y == 0; }

// A partial overlap is enough; a rectangle that only touches the screen's edge, or has no area,
// does not count.
bool OnScreen(Node& node) {
    Rect r = RectTransform::Of(node).ScreenRect();
    Vec2 screen = Canvas::ScreenSize();
    return r.width > 0 && r.height > 0 && r.x < screen.x && r.y < screen.y && r.x + r.width > 0 &&
           r.y + r.height > 0;
}

bool InScrollView(const Node& node) {
    for (const Node* n = node.Parent(); n; n = n->Parent())
        if (n->GetComponent<ScrollRect>()) return true;
    return false;
}

// Lists parents before their children. A nested scope keeps its controls to itself, and off-screen
// controls count only inside a scroll view, where Reveal may bring them into sight.
void Collect(Node& node, FocusScope& scope, std::vector<Node*>& out) {
    if (!node.ActiveInHierarchy() || node.IsDestroying()) return;
    if (FocusScope* inner = node.GetComponent<FocusScope>(); inner && inner != &scope) return;
    if (FocusNavigator::TakesFocus(node) && (OnScreen(node) || InScrollView(node))) out.push_back(&node);
    for (int i = 0; i < node.ChildCount(); ++i) Collect(*node.Child(i), scope, out);
}

bool Contains(const std::vector<Node*>& list, const Node* node) {
    for (Node* c : list)
        if (c == node) return true;
    return false;
}

Node* ControlOn(Node* node, const std::vector<Node*>& controls) { return node && Contains(controls, node) ? node : nullptr; }

// The nearest control from `from` in `dir`: the centre must lie ahead, within about 63
// degrees of the direction; sideways distance counts double.
Node* Nearest(Node& from, Vec2 dir, const std::vector<Node*>& controls) {
    Vec2 origin = FocusNavigator::CentreOf(from);
    Node* best = nullptr;
    float bestScore = 0;
    for (Node* c : controls) {
        if (c == &from) continue;
        Vec2 d = FocusNavigator::CentreOf(*c) - origin;
        float along = d.x * dir.x + d.y * dir.y;
        float side = std::fabs(d.x * dir.y - d.y * dir.x);
        if (along <= 0.5f || side > along * 2) continue;
        // Going right from (0, 0), a control at (100, 0) scores 100 and one at (60, 30) scores 60
        // + 2 * 30 = 120, so the first wins though it is farther. On equal scores the earlier in
        // the list stays.
        float score = along + side * 2;
        if (!best || score < bestScore) best = c, bestScore = score;
    }
    return best;
}

Node* Neighbour(Node& from, Vec2 dir) {
    auto* s = from.GetComponent<Selectable>();
    if (!s) return nullptr;
    if (dir.y > 0) return s->NavUp.Get();
    if (dir.y < 0) return s->NavDown.Get();
    if (dir.x < 0) return s->NavLeft.Get();
    return s->NavRight.Get();
}

// The nearest scroller above a node (of two on one node, the higher priority).
FocusScroller* ScrollerAbove(Node& node) {
    for (Node* n = node.Parent(); n; n = n->Parent()) {
        FocusScroller* best = nullptr;
        for (int i = 0; i < n->ComponentCount(); ++i) {
            Component* c = n->ComponentAt(i);
            auto* s = dynamic_cast<FocusScroller*>(c);
            if (!s || c->IsDestroying() || !c->IsActiveAndEnabled()) continue;
            // Strictly greater, so on equal priority the first component stays.
            if (!best || s->FocusScrollPriority() > best->FocusScrollPriority()) best = s;
        }
        if (best) return best;
    }
    return nullptr;
}

}  // namespace

FocusNavigator& FocusNavigator::Instance() {
    static FocusNavigator* instance = [] {
        auto* s = new FocusNavigator;
        TestReset::Register([s] { s->Reset(); });
        return s;
    }();
    return *instance;
}

void FocusNavigator::Reset() {
    _scope.Reset();
    _focused.Reset();
    _visible = _pressing = _suspended = false;
    _repeatDir = {};
    _nextRepeat = 0;
}

Node* FocusNavigator::Focused() const {
    Node* n = _focused.Get();
    return n && !n->IsDestroying() ? n : nullptr;
}

bool FocusNavigator::TakesFocus(const Node& node) {
    for (int i = 0; i < node.ComponentCount(); ++i) {
        Component* c = node.ComponentAt(i);
        auto* h = dynamic_cast<PointerHandler*>(c);
        if (h && !c->IsDestroying() && h->TakesFocus()) return true;
    }
    return false;
}

Vec2 FocusNavigator::CentreOf(Node& node) {
    Rect r = RectTransform::Of(node).ScreenRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

std::vector<Node*> FocusNavigator::Controls(FocusScope& scope) {
    std::vector<Node*> out;
    // Collect measures controls in screen pixels, which depend on the canvas scale.
    Canvas::RefreshAll();
    Collect(*scope.GetNode(), scope, out);
    return out;
}

// A remembered or default control is used only while it is among the scope's current controls.
Node* FocusNavigator::InitialFocus(FocusScope& scope) const {
    std::vector<Node*> controls = Controls(scope);
    if (Node* n = ControlOn(scope.LastFocus.Get(), controls)) return n;
    if (Node* n = ControlOn(scope.DefaultFocus.Get(), controls)) return n;
    // Reading order: the highest row first, then the leftmost; the back button last, as
    // the back key reaches it anyway.
    Node* best = nullptr;
    Vec2 bestAt;
    for (Node* c : controls) {
        // A back button that is the only control still gets focus.
        if (c == scope.BackButton.Get() && controls.size() > 1) continue;
        Vec2 at = CentreOf(*c);
        // Centres within one pixel in height share a row: at y 500.4 and 500 the leftmost wins, at
        // 502 and 500 the higher one.
        if (!best || at.y > bestAt.y + 1 || (std::fabs(at.y - bestAt.y) <= 1 && at.x < bestAt.x)) best = c, bestAt = at;
    }
    return best;
}

void FocusNavigator::FollowTopScope() {
    FocusScope* top = FocusScope::Topmost();
    if (top == _scope.Get()) return;
    // Must come before the scope changes, as the press belongs to a control of the old one.
    CancelPress();
    // InitialFocus returns here when the old scope is on top again.
    if (FocusScope* old = _scope.Get(); old && _focused) old->LastFocus = _focused;
    _scope = top;
    _focused.Reset();
}

void FocusNavigator::EnsureFocus() {
    FocusScope* scope = _scope.Get();
    if (!scope || !scope->Navigable) {
        _focused.Reset();
        return;
    }
    // The cheap checks every frame; the scope's walk only when focus has to be found again.
    Node* node = Focused();
    // The scope is compared too, since a node may now belong to another scope.
    if (node && node->ActiveInHierarchy() && TakesFocus(*node) && FocusScope::Of(*node) == scope) return;
    CancelPress();
    _focused = InitialFocus(*scope);
}

bool FocusNavigator::SetFocus(Node* control) {
    FocusScope* scope = FocusScope::Topmost();
    // Tested before anything changes, so a refusal leaves focus, press and visibility as they
    // were.
    if (!control || !scope || !scope->Navigable || !Contains(Controls(*scope), control)) return false;
    // FollowTopScope clears _focused, so it has to run before the new focus is stored.
    if (scope != _scope.Get()) FollowTopScope();
    if (control != Focused()) CancelPress();
    _focused = control;
    _visible = true;
    Reveal(*control);
    return true;
}

void FocusNavigator::Reveal(Node& control) {
    if (FocusScroller* scroller = ScrollerAbove(control)) scroller->ScrollToShow(control);
}

bool FocusNavigator::Move(Vec2 dir) {
    FocusScope* scope = _scope.Get();
    Node* from = Focused();
    if (!scope || !from) return false;
    std::vector<Node*> controls = Controls(*scope);
    // Focus on a view to read: it scrolls until its end, then focus leaves it.
    if (auto* view = from->GetComponent<ScrollRect>(); view && view->TakesFocus() && view->ScrollStep(dir)) return true;
    // An explicit link wins, but only if it leads to a current control; otherwise Nearest chooses.
    Node* to = ControlOn(Neighbour(*from, dir), controls);
    if (!to) to = Nearest(*from, dir, controls);
    if (!to) return false;
    return SetFocus(to);
}

void FocusNavigator::ProcessInput() {
    for (const PointerEvent& e : Input::PointerEvents())
        if (e.Phase == PointerPhase::Down) _visible = false;
    FollowTopScope();
    if (!_scope || _suspended) return;
    EnsureFocus();
    HandleBack();
    // Checked again because the back action may have closed the scope. A scope that is not
    // navigable still gets the back key, but no moves or confirm.
    if (!_scope || !_scope->Navigable) return;
    Input::ClaimMoveAxis();
    HandleMoves();
    HandleConfirm();
}

void FocusNavigator::HandleBack() {
    FocusScope* scope = _scope.Get();
    if (!scope->HasBack()) return;  // the keys stay for the game
    if (!InputMap::ConsumePress(Action::Back)) return;
    // Back uses the same pointer as confirm, so a confirm still held has to end first.
    CancelPress();
    Node* button = scope->BackButton.Get();
    if (button && button->ActiveInHierarchy() && !button->IsDestroying()) {
        Vec2 at = CentreOf(*button);
        EventSystem::Instance().PointerDown(FocusPointer, at);
        EventSystem::Instance().PointerUp(FocusPointer, at);
    } else if (scope->BackAction) {
        auto action = scope->BackAction;  // it may destroy the scope
        action();
    }
}

// A direction held from time t steps at t, at t + RepeatDelay and then every RepeatInterval. A
// stick gives no press, so its first step comes from the held direction differing from _repeatDir.
void FocusNavigator::HandleMoves() {
    double now = Time::UnscaledTimeSinceStart();
    Vec2 pressed = TakeDirection(), held = HeldDirection(), step;
    if (!IsZero(pressed)) {
        step = pressed;
        _repeatDir = pressed;
        _nextRepeat = now + RepeatDelay;
    } else if (!IsZero(held) && held != _repeatDir) {
        step = held;
        _repeatDir = held;
        _nextRepeat = now + RepeatDelay;
    } else if (!IsZero(held) && now >= _nextRepeat) {
        step = held;
        // Counted from now, not from the missed time, so a slow frame yields one step and no
        // burst.
        _nextRepeat = now + RepeatInterval;
    }
    // Forgetting the direction on release lets the same push step at once next time.
    if (IsZero(held) && IsZero(pressed)) _repeatDir = {};
    if (IsZero(step) || !Focused()) return;
    if (!_visible) {
        _visible = true;  // the first press shows where focus is
        Reveal(*Focused());
        return;
    }
    // A handler on the focused control may use the direction itself; focus then stays.
    if (!FocusedTakes(step)) Move(step);
}

bool FocusNavigator::FocusedTakes(Vec2 direction) {
    Node* node = Focused();
    for (int i = 0; node && i < node->ComponentCount(); ++i) {
        Component* c = node->ComponentAt(i);
        auto* h = dynamic_cast<PointerHandler*>(c);
        if (h && !c->IsDestroying() && h->TakeNavigation(direction)) return true;
    }
    return false;
}

void FocusNavigator::HandleConfirm() {
    bool altHeld = Input::KeyHeld(Key::LeftAlt) || Input::KeyHeld(Key::RightAlt);  // Alt+Enter is fullscreen
    // The press is consumed even with Alt held, so it is not left over to confirm later.
    bool pressed = InputMap::ConsumePress(Action::Confirm) && !altHeld;
    if (pressed && Focused()) {
        if (!_visible) {
            _visible = true;
            Reveal(*Focused());
        } else {
            PressDown();
        }
    }
    // Runs in the same frame as PressDown, so a tap already released still gives a full click.
    if (_pressing && !InputMap::Held(Action::Confirm)) PressUp();
}

// Scrolling can move the control, so its centre is taken after Reveal. _pressing is set before the
// event goes out, so a handler that moves focus can cancel this press.
void FocusNavigator::PressDown() {
    Node& node = *Focused();
    Reveal(node);
    Canvas::RefreshAll();
    _pressAt = CentreOf(node);
    _pressing = true;
    EventSystem::Instance().PointerDown(FocusPointer, _pressAt);
}

// The flag falls first: a click handler may change focus or scope, and CancelPress must then not
// drop the pointer while PointerUp is still using it. The release goes to the stored point, so it
// clicks only if the control is still hit there.
void FocusNavigator::PressUp() {
    _pressing = false;
    EventSystem::Instance().PointerUp(FocusPointer, _pressAt);
}

// The control gets its pointer-up but no click. Does nothing when no confirm is down.
void FocusNavigator::CancelPress() {
    if (!_pressing) return;
    _pressing = false;
    EventSystem::Instance().PointerCancel(FocusPointer);
}

}  // namespace engine::ui
