#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/TestReset.h"
#include "engine/render/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiWalker.h"

namespace engine::ui {
namespace {

constexpr int MousePointer = 0;

// Bounds grown a little, so that rounding between the walk's corners and the exact
// inverse test never turns a hit on an edge away.
Rect Inflated(const Rect& r) {
    constexpr float Margin = 0.5f;
    return {r.x - Margin, r.y - Margin, r.width + 2 * Margin, r.height + 2 * Margin};
}

std::vector<PointerHandler*> HandlersOn(Node& node, unsigned event) {
    std::vector<PointerHandler*> out;
    for (int i = 0; i < node.ComponentCount(); ++i) {
        Component* c = node.ComponentAt(i);
        if (c->IsDestroying() || !c->IsActiveAndEnabled()) continue;
        auto* h = dynamic_cast<PointerHandler*>(c);
        if (h && (h->HandledPointerEvents() & event)) out.push_back(h);
    }
    return out;
}

// The first node at or above `from` with a handler for the event.
Node* HandlerNode(Node* from, unsigned event) {
    for (Node* n = from; n; n = n->Parent())
        if (!HandlersOn(*n, event).empty()) return n;
    return nullptr;
}

// Calls `method` on every handler of the event on the node. Handlers may destroy nodes
// or deactivate them: the list is taken first and each handler re-checked.
void Execute(const Ref<Node>& target, unsigned event, const PointerEventData& data,
             void (PointerHandler::*method)(const PointerEventData&)) {
    Node* node = target.Get();
    if (!node || node->IsDestroying()) return;
    std::vector<Ref<Component>> list;
    for (PointerHandler* h : HandlersOn(*node, event)) list.push_back(dynamic_cast<Component*>(h));
    for (auto& ref : list) {
        Component* c = ref.Get();
        if (!c || c->IsDestroying() || !c->IsActiveAndEnabled()) continue;
        (dynamic_cast<PointerHandler*>(c)->*method)(data);
    }
}

constexpr unsigned ControlEvents =
    PointerHandler::Down | PointerHandler::Click | PointerHandler::BeginDrag | PointerHandler::Drag;

// Whether a press on this node reaches a handler that lets controls below take it.
bool YieldsToControls(Node* node) {
    Node* handler = HandlerNode(node, ControlEvents);
    if (!handler) return false;
    for (PointerHandler* h : HandlersOn(*handler, ControlEvents))
        if (h->YieldsToControlsBelow()) return true;
    return false;
}

bool WantsPointer(Node* node) { return HandlerNode(node, ControlEvents) != nullptr; }

bool InChain(const std::vector<Ref<Node>>& chain, const Node* node) {
    return std::any_of(chain.begin(), chain.end(), [node](const Ref<Node>& r) { return r.Get() == node; });
}

bool WantsThreshold(Node& node) {
    for (PointerHandler* h : HandlersOn(node, PointerHandler::BeginDrag | PointerHandler::Drag))
        if (!h->UseDragThreshold()) return false;
    return true;
}

}  // namespace

EventSystem& EventSystem::Instance() {
    static EventSystem* instance = [] {
        auto* s = new EventSystem;
        TestReset::Register([s] { s->Reset(); });
        return s;
    }();
    return *instance;
}

void EventSystem::Reset() {
    _pointers.clear();
    _frameWalk.reset();
    _inFrameInput = false;
    _dragThreshold = 10;
}

EventSystem::PointerState& EventSystem::State(int pointerId) {
    PointerState& s = _pointers[pointerId];
    s.Data.PointerId = pointerId;
    return s;
}

const PointerEventData* EventSystem::Pointer(int pointerId) const {
    auto it = _pointers.find(pointerId);
    return it == _pointers.end() ? nullptr : &it->second.Data;
}

// A pass-through area is hit only when what lies beneath it is no control: the first
// target below decides, so a plain cover under the area still keeps the pointer for it.
Graphic* EventSystem::Raycast(Vec2 screen) const {
    std::shared_ptr<const UiWalk> walk;
    if (_inFrameInput) {
        if (!_frameWalk) _frameWalk = UiWalker::Current();
        walk = _frameWalk;
    } else {
        walk = UiWalker::Current();
    }
    // A handler of this frame may have moved things since the walk: then every graphic
    // is tested where it is now, as the bounds no longer say.
    const bool boundsHold = walk->IsCurrent();
    Graphic* area = nullptr;
    for (auto it = walk->Visits.rbegin(); it != walk->Visits.rend(); ++it) {
        if (boundsHold && !Inflated(it->Bounds).Contains(screen)) continue;
        Graphic* g = it->Target;
        // Objects are freed only at the frame's end, so a collected graphic is still there.
        if (g->IsDestroying() || !g->RaycastTarget || !it->BlocksRaycasts || !g->IsActiveAndEnabled()) continue;
        if (it->Clipped && !it->Clip.Contains(screen)) continue;
        if (!g->Rect().ContainsScreenPoint(screen)) continue;
        if (YieldsToControls(g->GetNode())) {
            if (!area) area = g;
            continue;
        }
        return !area || WantsPointer(g->GetNode()) ? g : area;
    }
    return area;
}

Node* EventSystem::HitNode(Vec2 screen) const {
    Graphic* g = Raycast(screen);
    return g ? g->GetNode() : nullptr;
}

bool EventSystem::IsPointerOverUi(int pointerId) const {
    const PointerEventData* p = Pointer(pointerId);
    return p && p->Hovered.IsAlive();
}

// Exits the nodes the pointer left (deepest first), then enters the new ones.
void EventSystem::UpdateHover(PointerState& state, Node* hit) {
    std::vector<Ref<Node>> chain;
    for (Node* n = hit; n; n = n->Parent()) chain.push_back(n);
    std::vector<Ref<Node>> old = std::move(state.HoverChain);
    state.HoverChain = chain;
    state.Data.Hovered = hit;
    for (auto& r : old)
        if (r.Get() && !InChain(chain, r.Get())) Execute(r, PointerHandler::Exit, state.Data, &PointerHandler::OnPointerExit);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (!InChain(old, it->Get())) Execute(*it, PointerHandler::Enter, state.Data, &PointerHandler::OnPointerEnter);
}

void EventSystem::PointerDown(int pointerId, Vec2 screen) {
    if (auto it = _pointers.find(pointerId); it != _pointers.end() && it->second.Data.IsDown)
        PointerUp(pointerId, it->second.Data.Position);  // a lost release: finish that press first
    PointerState& s = State(pointerId);
    PointerEventData& d = s.Data;
    d.Delta = {};
    d.Position = d.PressPosition = screen;
    d.IsDown = true;
    d.Dragging = false;
    d.EligibleForClick = true;
    Node* hit = HitNode(screen);
    UpdateHover(s, hit);
    Node* downNode = HandlerNode(hit, PointerHandler::Down);
    d.Pressed = downNode ? downNode : HandlerNode(hit, PointerHandler::Click);
    d.Dragged = HandlerNode(hit, PointerHandler::BeginDrag | PointerHandler::Drag);
    Execute(d.Dragged, PointerHandler::PotentialDrag, d, &PointerHandler::OnInitializePotentialDrag);
    if (downNode) Execute(downNode, PointerHandler::Down, d, &PointerHandler::OnPointerDown);
}

void EventSystem::PointerMove(int pointerId, Vec2 screen) {
    if (pointerId != MousePointer && !_pointers.count(pointerId)) return;  // a touch that never went down
    PointerState& s = State(pointerId);
    s.Data.Delta = screen - s.Data.Position;
    s.Data.Position = screen;
    if (s.Data.IsDown || pointerId == MousePointer) UpdateHover(s, HitNode(screen));
    if (s.Data.IsDown) ProcessDrag(s);
}

void EventSystem::ProcessDrag(PointerState& s) {
    PointerEventData& d = s.Data;
    Node* dragged = d.Dragged.Get();
    if (!dragged || dragged->IsDestroying()) return;
    if (!d.Dragging) {
        float moved = (d.Position - d.PressPosition).Magnitude();
        if (WantsThreshold(*dragged) && moved < _dragThreshold) return;
        d.Dragging = true;
        Execute(d.Dragged, PointerHandler::BeginDrag, d, &PointerHandler::OnBeginDrag);
    }
    if (d.Pressed.Get() && d.Pressed.Get() != d.Dragged.Get()) {
        Ref<Node> pressed = d.Pressed;
        d.Pressed.Reset();
        d.EligibleForClick = false;
        Execute(pressed, PointerHandler::Up, d, &PointerHandler::OnPointerUp);
    }
    Execute(d.Dragged, PointerHandler::Drag, d, &PointerHandler::OnDrag);
}

void EventSystem::PointerUp(int pointerId, Vec2 screen) {
    auto it = _pointers.find(pointerId);
    if (it == _pointers.end() || !it->second.Data.IsDown) return;
    PointerState& s = it->second;
    PointerEventData& d = s.Data;
    d.Delta = screen - d.Position;
    d.Position = screen;
    d.IsDown = false;
    Node* hit = HitNode(screen);
    Ref<Node> pressed = d.Pressed, dragged = d.Dragged;
    bool click = pressed.Get() && d.EligibleForClick && HandlerNode(hit, PointerHandler::Click) == pressed.Get();
    Execute(pressed, PointerHandler::Up, d, &PointerHandler::OnPointerUp);
    if (click) Execute(pressed, PointerHandler::Click, d, &PointerHandler::OnPointerClick);
    if (d.Dragging) Execute(dragged, PointerHandler::EndDrag, d, &PointerHandler::OnEndDrag);
    d.Pressed.Reset();
    d.Dragged.Reset();
    d.Dragging = false;
    d.EligibleForClick = false;
    UpdateHover(s, pointerId == MousePointer ? hit : nullptr);
    if (pointerId != MousePointer) _pointers.erase(pointerId);
}

void EventSystem::PointerCancel(int pointerId) {
    auto it = _pointers.find(pointerId);
    if (it == _pointers.end()) return;
    PointerState& s = it->second;
    PointerEventData& d = s.Data;
    if (d.IsDown) {
        d.IsDown = false;
        d.EligibleForClick = false;
        Execute(d.Pressed, PointerHandler::Up, d, &PointerHandler::OnPointerUp);
        if (d.Dragging) Execute(d.Dragged, PointerHandler::EndDrag, d, &PointerHandler::OnEndDrag);
    }
    UpdateHover(s, nullptr);
    _pointers.erase(pointerId);
}

void EventSystem::ProcessInput() {
    Canvas::RefreshAll();
    float height = Canvas::ScreenSize().y;
    // Lets the frame's walk go however the loop ends (a handler may throw).
    struct FrameWalk {
        EventSystem& S;
        explicit FrameWalk(EventSystem& s) : S(s) { S._inFrameInput = true, S._frameWalk.reset(); }
        ~FrameWalk() {
            S._inFrameInput = false;
            S._frameWalk.reset();
        }
    } frameWalk(*this);
    for (const PointerEvent& e : Input::PointerEvents()) {
        Vec2 screen{e.Position.x, height - e.Position.y};
        switch (e.Phase) {
            case PointerPhase::Down: PointerDown(e.Pointer, screen); break;
            case PointerPhase::Move: PointerMove(e.Pointer, screen); break;
            case PointerPhase::Up: PointerUp(e.Pointer, screen); break;
            case PointerPhase::Cancel: PointerCancel(e.Pointer); break;
        }
    }
}

}  // namespace engine::ui
