#include "engine/ui/UiWalker.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/SceneChanges.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// Culling leaves a rectangle out only when it misses the clip by more than this, so a
// point on a shared edge, however the rounding of the two transforms falls, is still
// decided by the exact tests of drawing and raycasting.
constexpr float CullMargin = 0.5f;

struct WalkState {
    int CanvasIndex;
    float Alpha;
    bool Blocks;
    bool Clipped;
    Rect Clip;
    Vec2 ParentSize, ParentPivot;  // of the parent's rectangle; zeros when it has none
};

Rect LocalRectOf(Vec2 size, Vec2 pivot) { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }

bool Apart(const Rect& a, const Rect& b) {
    return a.x > b.x + b.width + CullMargin || b.x > a.x + a.width + CullMargin ||
           a.y > b.y + b.height + CullMargin || b.y > a.y + a.height + CullMargin;
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

class Walker {
public:
    Walker(std::vector<UiVisit>& out, std::vector<UiWalk::GroupState>& groups) : _out(out), _groups(groups) {}

    void Walk(Node& node, WalkState state) {
        if (!node.ActiveInHierarchy() || node.IsDestroying()) return;
        RectMask* mask = nullptr;
        bool maskSeen = false;
        _graphics.clear();
        for (int i = 0; i < node.ComponentCount(); ++i) {
            Component* c = node.ComponentAt(i);
            if (c->IsDestroying()) continue;
            if (auto* graphic = dynamic_cast<Graphic*>(c)) {
                if (graphic->Enabled()) _graphics.push_back(graphic);
            } else if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
                if (!group->Enabled()) continue;
                state.Alpha = group->IgnoreParentGroups ? group->Alpha : state.Alpha * group->Alpha;
                state.Blocks = group->IgnoreParentGroups ? group->BlocksRaycasts : state.Blocks && group->BlocksRaycasts;
                _groups.push_back({group, group->Alpha, group->BlocksRaycasts, group->IgnoreParentGroups});
            } else if (auto* m = dynamic_cast<RectMask*>(c)) {
                if (!maskSeen) mask = m->Enabled() ? m : nullptr;  // the node's first mask decides
                maskSeen = true;
            }
        }
        // What needs the node's rectangle has one made, as Graphic::Rect() would.
        RectTransform* rt = RectTransform::Find(node);
        if (!rt && (!_graphics.empty() || mask)) rt = &RectTransform::Of(node);
        Vec2 size, pivot;
        if (rt) size = rt->SyncUnder(state.ParentSize, state.ParentPivot), pivot = rt->Pivot();
        Rect bounds;
        if (rt && (!_graphics.empty() || mask)) bounds = RectTransform::ScreenBoundsOf(node, LocalRectOf(size, pivot));
        // Wholly masked away: neither drawn nor hit.
        if (!_graphics.empty() && !(state.Clipped && Apart(bounds, state.Clip)))
            for (Graphic* g : _graphics)
                _out.push_back({g, state.CanvasIndex, state.Alpha, state.Blocks, state.Clipped, state.Clip, bounds});
        if (mask) {
            if (state.Clipped && Apart(state.Clip, bounds)) return;  // nothing below can show
            state.Clip = state.Clipped ? Intersect(state.Clip, bounds) : bounds;
            state.Clipped = true;
        }
        state.ParentSize = size;
        state.ParentPivot = pivot;
        for (int i = 0; i < node.ChildCount(); ++i) Walk(*node.Child(i), state);
    }

private:
    std::vector<UiVisit>& _out;
    std::vector<UiWalk::GroupState>& _groups;
    std::vector<Graphic*> _graphics;  // the node's, while it is walked
};

uint64_t& Walks() {
    static uint64_t walks = 0;
    return walks;
}

void WalkCanvases(const std::vector<Canvas*>& canvases, std::vector<UiVisit>& out,
                  std::vector<UiWalk::GroupState>& groups) {
    ++Walks();
    Walker walker(out, groups);
    for (int i = 0; i < static_cast<int>(canvases.size()); ++i)
        walker.Walk(*canvases[i]->GetNode(), {i, 1, true, false, {}, {}, {}});
}

bool GroupsUnchanged(const std::vector<UiWalk::GroupState>& groups) {
    return std::all_of(groups.begin(), groups.end(), [](const UiWalk::GroupState& g) {
        return g.Group->Alpha == g.Alpha && g.Group->BlocksRaycasts == g.Blocks &&
               g.Group->IgnoreParentGroups == g.IgnoreParents;
    });
}

}  // namespace

bool UiWalk::IsCurrent() const { return SceneCount == SceneChanges::Count(); }

uint64_t UiWalker::WalkCount() { return Walks(); }

std::shared_ptr<const UiWalk> UiWalker::Current() {
    static std::shared_ptr<UiWalk> last;
    auto canvases = Canvas::ActiveCanvases();
    for (Canvas* canvas : canvases) canvas->Refresh();
    // The count first: while it holds, nothing the last walk points at has been freed.
    if (last && last->IsCurrent() && last->Canvases == canvases && GroupsUnchanged(last->Groups)) return last;
    // Nobody holds the old walk any more: its buffers are reused.
    std::shared_ptr<UiWalk> walk = last && last.use_count() == 1 ? last : std::make_shared<UiWalk>();
    walk->Visits.clear();
    walk->Groups.clear();
    walk->Canvases = std::move(canvases);
    WalkCanvases(walk->Canvases, walk->Visits, walk->Groups);
    walk->SceneCount = SceneChanges::Count();  // after the walk: its own layout writes are in it
    last = walk;
    return walk;
}

}  // namespace engine::ui
