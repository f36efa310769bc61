/*
 * Fits root canvases to the screen and keeps the list of enabled ones in drawing order. Screen
 * size and user scale are shared state; changing either refreshes the active roots, and a canvas
 * also refreshes itself in Awake and OnEnable. Refresh derives one scale from ScaleFactor and
 * sizes the rect so that size times scale equals the screen.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/TestReset.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

constexpr Vec2 DefaultScreen{1920, 1080};

struct CanvasState {
    Vec2 Screen = DefaultScreen;
    float UserScale = 1;
    std::vector<Ref<Canvas>> Enabled;
    int NextSerial = 0;
};

// The state is never deleted, so it stays usable while other statics are destroyed. A test reset
// assigns over it in place, which keeps the captured pointer valid.
CanvasState& State() {
    static CanvasState* state = [] {
        auto* s = new CanvasState;
        TestReset::Register([s] { *s = CanvasState{}; });
        return s;
    }();
    return *state;
}

}  // namespace

void Canvas::Reflect(ClassBuilder<Canvas>& c) {
    c.Field("ReferenceResolution", &Canvas::ReferenceResolution)
        .Field("MatchWidthOrHeight", &Canvas::MatchWidthOrHeight)
        .Field("SortingOrder", &Canvas::SortingOrder);
}

void Canvas::SetScreenSize(Vec2 pixels) {
    State().Screen = pixels;
    RefreshAll();
}

Vec2 Canvas::ScreenSize() { return State().Screen; }

void Canvas::SetUserScale(float scale) {
    if (!(scale >= MinUserScale)) scale = MinUserScale;  // NaN too
    if (scale > MaxUserScale) scale = MaxUserScale;
    State().UserScale = scale;
    RefreshAll();
}

float Canvas::UserScale() { return State().UserScale; }

std::vector<Canvas*> Canvas::ActiveCanvases() {
    auto& list = State().Enabled;
    std::vector<Canvas*> out;
    for (auto& ref : list)
        if (ref.IsAlive() && ref->IsActiveAndEnabled() && ref->IsRoot()) out.push_back(ref.Get());
    // Equal sorting orders fall back to the enable serial, so a canvas that is disabled and
    // enabled again moves behind its peers.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        if (a->SortingOrder != b->SortingOrder) return a->SortingOrder < b->SortingOrder;
        return a->_enableSerial < b->_enableSerial;
    });
    return out;
}

Canvas* Canvas::Main() {
    auto list = ActiveCanvases();
    return list.empty() ? nullptr : list.front();
}

// Starts at the node itself and returns the nearest canvas, without checking that it is enabled or
// a root.
Canvas* Canvas::Of(const Node& node) {
    for (const Node* n = &node; n; n = n->Parent())
        if (Canvas* c = n->GetComponent<Canvas>()) return c;
    return nullptr;
}

void Canvas::RefreshAll() {
    for (Canvas* c : ActiveCanvases()) c->Refresh();
}

// Any parent disqualifies a canvas, even one without a canvas of its own; such a canvas is neither
// listed by ActiveCanvases nor resized by Refresh.
bool Canvas::IsRoot() const { return GetNode()->Parent() == nullptr; }

// Blends the two ratios as logarithms, so twice the width and half the height cancel out to 1 at
// an even match. A 3840x1080 screen with a 1920x1080 reference and a match of 0.5 gives 2^0.5,
// about 1.41, before the user scale.
float Canvas::ScaleFactor() const {
    Vec2 screen = ScreenSize();
    if (screen.x <= 0 || screen.y <= 0 || ReferenceResolution.x <= 0 || ReferenceResolution.y <= 0) return 1;
    float logWidth = std::log2(screen.x / ReferenceResolution.x);
    float logHeight = std::log2(screen.y / ReferenceResolution.y);
    return std::exp2(Lerp(logWidth, logHeight, Clamp01(MatchWidthOrHeight))) * State().UserScale;
}

RectTransform& Canvas::Rect() const { return RectTransform::Of(*GetNode()); }

void Canvas::Refresh() {
    if (!IsRoot()) return;
    float s = ScaleFactor();
    Vec2 screen = ScreenSize();
    Node* node = GetNode();
    RectTransform& rt = Rect();
    // Every setter re-lays the whole tree: touch only what changed (this runs each frame).
    if (node->LocalScale() != Vec3{s, s, s}) node->SetLocalScale({s, s, s});
    if (!(node->LocalRotation() == Quat::Identity())) node->SetLocalRotation(Quat::Identity());
    const Vec2 centre{0.5f, 0.5f};
    if (rt.AnchorMin() != centre || rt.AnchorMax() != centre) rt.SetAnchors(centre, centre);
    if (rt.Pivot() != centre) rt.SetPivot(centre);
    // Divided by the scale that is applied on top: at scale 2 a 3840x2160 screen gives a 1920x1080
    // canvas.
    if (rt.SizeDelta() != screen / s) rt.SetSizeDelta(screen / s);
    if (rt.AnchoredPosition() != screen * 0.5f) rt.SetAnchoredPosition(screen * 0.5f);
}

Vec2 Canvas::Size() const { return Rect().Size(); }

// The larger ratio wins, so the axis with the least room decides: a 1536x1080 canvas with a
// 1920x1080 reference gives 1.25.
float Canvas::UiScale() const {
    Vec2 size = Size();
    if (size.x <= 0 || size.y <= 0) return 1;
    return std::fmax(ReferenceResolution.x / size.x, ReferenceResolution.y / size.y);
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const { return Rect().ScreenToLocal(screen); }

Vec2 Canvas::CanvasToScreen(Vec2 canvas) const { return Rect().LocalToScreen(canvas); }

void Canvas::Awake() { Refresh(); }

void Canvas::OnEnable() {
    auto& state = State();
    _enableSerial = ++state.NextSerial;
    std::erase_if(state.Enabled, [](const Ref<Canvas>& r) { return !r.IsAlive(); });
    state.Enabled.push_back(this);
    Refresh();
}

void Canvas::OnDisable() {
    // Liveness is tested first, so a dead reference is dropped without being compared.
    std::erase_if(State().Enabled, [this](const Ref<Canvas>& r) { return !r.IsAlive() || r.Get() == this; });
}

}  // namespace engine::ui
