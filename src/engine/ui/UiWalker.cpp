#include "engine/ui/UiWalker.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

struct WalkState {
    int CanvasIndex;
    float Alpha;
    bool Blocks;
    bool Clipped;
    Rect Clip;
};

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void Walk(Node& node, WalkState state, std::vector<UiVisit>& out) {
    if (!node.ActiveInHierarchy() || node.IsDestroying()) return;
    RectTransform* rt = RectTransform::Find(node);
    if (rt) rt->Sync();
    for (int i = 0; i < node.ComponentCount(); ++i) {
        auto* group = dynamic_cast<CanvasGroup*>(node.ComponentAt(i));
        if (!group || !group->Enabled() || group->IsDestroying()) continue;
        state.Alpha = group->IgnoreParentGroups ? group->Alpha : state.Alpha * group->Alpha;
        state.Blocks = group->IgnoreParentGroups ? group->BlocksRaycasts : state.Blocks && group->BlocksRaycasts;
    }
    for (int i = 0; i < node.ComponentCount(); ++i) {
        auto* graphic = dynamic_cast<Graphic*>(node.ComponentAt(i));
        if (!graphic || !graphic->Enabled() || graphic->IsDestroying()) continue;
        out.push_back({graphic, state.CanvasIndex, state.Alpha, state.Blocks, state.Clipped, state.Clip});
    }
    RectMask* mask = node.GetComponent<RectMask>();
    if (mask && mask->Enabled()) {
        Rect r = RectTransform::Of(node).ScreenRect();
        state.Clip = state.Clipped ? Intersect(state.Clip, r) : r;
        state.Clipped = true;
    }
    for (int i = 0; i < node.ChildCount(); ++i) Walk(*node.Child(i), state, out);
}

uint64_t& Walks() {
    static uint64_t walks = 0;
    return walks;
}

}  // namespace

uint64_t UiWalker::WalkCount() { return Walks(); }

void UiWalker::Collect(std::vector<UiVisit>& out) {
    ++Walks();
    auto canvases = Canvas::ActiveCanvases();
    for (int i = 0; i < static_cast<int>(canvases.size()); ++i) {
        canvases[i]->Refresh();
        Walk(*canvases[i]->GetNode(), {i, 1, true, false, {}}, out);
    }
}

}  // namespace engine::ui
