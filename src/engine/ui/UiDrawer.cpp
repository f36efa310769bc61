/*
 * Turns the current UI walk into quads in the renderer's draw list. Install registers Draw as the
 * producer for the UI pass. Draw first matches the canvas screen size to the target, then lets
 * each visit with some alpha fill a shared quad buffer, whose quads are moved to target pixels,
 * culled and added in walk order. The focus mark comes last, on a layer above the canvases.
 */
#include "engine/ui/UiDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureStore.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiWalker.h"

namespace engine::ui {
namespace {

// Screen pixels (y up) of the UI to target pixels (y down) of the draw list.
ClipRect ToTargetClip(const Rect& r, float targetHeight) {
    // Edges round outwards so that partly covered pixels stay inside. With a target height of 100,
    // y 10.5 and height 20, top is floor(69.5) = 69 and bottom is ceil(89.5) = 90.
    int x0 = static_cast<int>(std::floor(r.x)), x1 = static_cast<int>(std::ceil(r.x + r.width));
    int top = static_cast<int>(std::floor(targetHeight - (r.y + r.height)));
    int bottom = static_cast<int>(std::ceil(targetHeight - r.y));
    return {x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
}

int ClipIndex(DrawList& list, const ClipRect& clip) {
    // Only the last clip is compared: consecutive visits with one clip share an entry, and a clip
    // that returns later is added again. Entries are only appended, so earlier indices stay valid.
    if (!list.Clips.empty() && list.Clips.back() == clip) return static_cast<int>(list.Clips.size()) - 1;
    list.Clips.push_back(clip);
    return static_cast<int>(list.Clips.size()) - 1;
}

Color Gray(Color c) {
    // The Rec. 601 luma weights; they sum to 1, so white stays white.
    float y = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {y, y, y, c.a};
}

// Tests the bounding box, so a rotated quad that misses the clip may still be kept. A quad that
// merely touches an edge counts as outside.
bool OutsideClip(const DrawVertex (&corners)[4], const ClipRect& c) {
    float minX = corners[0].Position.x, maxX = minX, minY = corners[0].Position.y, maxY = minY;
    for (const DrawVertex& v : corners) {
        minX = std::min(minX, v.Position.x), maxX = std::max(maxX, v.Position.x);
        minY = std::min(minY, v.Position.y), maxY = std::max(maxY, v.Position.y);
    }
    return maxX <= c.X || minX >= c.X + c.Width || maxY <= c.Y || minY >= c.Y + c.Height;
}

void DrawVisit(const UiVisit& visit, DrawList& list, std::vector<UiQuad>& quads, int& order) {
    quads.clear();
    visit.Target->Populate(quads);
    if (quads.empty()) return;
    Node* node = visit.Target->GetNode();
    // The node's local-to-screen map as an affine: origin plus the images of the axes.
    Vec3 o = node->TransformPoint({0, 0, 0});
    // Three transforms serve all the node's quads. With o.x 100, ax.x 2 and ay.x 0, a corner at
    // local x 10 lands at screen x 120.
    Vec3 ax = node->TransformPoint({1, 0, 0}) - o, ay = node->TransformPoint({0, 1, 0}) - o;
    float h = static_cast<float>(list.TargetHeight);
    int clip = visit.Clipped ? ClipIndex(list, ToTargetClip(visit.Clip, h)) : -1;
    // All quads of one visit share a key, and the next visit that has quads gets a higher order.
    SortKey key{UiDrawer::BaseLayer + visit.CanvasIndex, order++};
    bool gray = visit.Target->Material == UiMaterial::Grayscale;
    for (const UiQuad& q : quads) {
        DrawVertex corners[4];
        bool visible = false;
        for (int i = 0; i < 4; ++i) {
            const DrawVertex& v = q.Corners[i];
            float sx = o.x + ax.x * v.Position.x + ay.x * v.Position.y;
            float sy = o.y + ax.y * v.Position.x + ay.y * v.Position.y;
            Color tint = gray ? Gray(v.Tint) : v.Tint;
            tint.a *= visit.Alpha;
            visible = visible || tint.a > 0;
            corners[i] = {{sx, h - sy}, tint, v.Uv};
        }
        // One corner with some alpha keeps the quad, since colour is blended between corners.
        if (!visible || (clip >= 0 && OutsideClip(corners, list.Clips[clip]))) continue;
        list.AddQuad(gray && q.Texture ? TextureStore::Instance().GrayscaleOf(q.Texture) : q.Texture, key, clip, corners);
    }
}

// A frame of four bars, dark outside and light inside, so it reads on any background;
// it breathes a little so the eye finds it.
void AppendBar(DrawList& list, SortKey key, float x0, float y0, float x1, float y1, Color c) {
    list.AddQuad({}, key, -1, {{{x0, y0}, c, {0, 0}}, {{x1, y0}, c, {1, 0}}, {{x1, y1}, c, {1, 1}}, {{x0, y1}, c, {0, 1}}});
}

void AppendFrame(DrawList& list, SortKey key, Rect r, float width, Color c) {
    float h = static_cast<float>(list.TargetHeight);
    float x0 = r.x, x1 = r.x + r.width, top = h - (r.y + r.height), bottom = h - r.y;
    // The side bars fit between the top and bottom bars. Overlapping corners would blend a
    // translucent colour twice and stand out.
    AppendBar(list, key, x0, top, x1, top + width, c);
    AppendBar(list, key, x0, bottom - width, x1, bottom, c);
    AppendBar(list, key, x0, top + width, x0 + width, bottom - width, c);
    AppendBar(list, key, x1 - width, top + width, x1, bottom - width, c);
}

void DrawFocusMark(DrawList& list, int layer) {
    FocusNavigator& nav = FocusNavigator::Instance();
    if (!nav.MarkVisible()) return;
    Node* node = nav.Focused();
    if (!node->ActiveInHierarchy()) return;
    Rect r = RectTransform::Of(*node).ScreenRect();
    // 720 lines give 3; 360 lines would round to 1 and are raised to 2.
    float unit = std::fmax(2.0f, std::round(list.TargetHeight / 270.0f));  // 4 px at 1080 lines
    // The alpha swings between 0.5 and 1 about once a second, at 6 radians per second.
    float pulse = 0.75f + 0.25f * static_cast<float>(std::sin(Time::UnscaledTimeSinceStart() * 6.0));
    // With unit 4 the dark frame covers 12 to 0 px outside the control and the light one 8 to 4,
    // leaving 4 px of dark on either side.
    Rect outer{r.x - unit * 3, r.y - unit * 3, r.width + unit * 6, r.height + unit * 6};
    Rect inner{r.x - unit * 2, r.y - unit * 2, r.width + unit * 4, r.height + unit * 4};
    AppendFrame(list, {layer, 0}, outer, unit * 3, {0.05f, 0.05f, 0.1f, 0.85f});
    AppendFrame(list, {layer, 1}, inner, unit, {1.0f, 0.86f, 0.2f, pulse});
}

int& ProducerHandle() {
    static int handle = 0;
    return handle;
}

}  // namespace

void UiDrawer::Draw(DrawList& list) {
    Vec2 target{static_cast<float>(list.TargetWidth), static_cast<float>(list.TargetHeight)};
    // Done before the walk is fetched, so the walk is asked for with the new size in place. An
    // empty target leaves the last size standing.
    if (target.x > 0 && target.y > 0 && target != Canvas::ScreenSize()) Canvas::SetScreenSize(target);
    // Holding the shared pointer keeps the visits alive while graphics populate their quads.
    std::shared_ptr<const UiWalk> walk = UiWalker::Current();
    std::vector<UiQuad> quads;
    int order = 0;
    for (const UiVisit& visit : walk->Visits) {
        if (visit.Alpha <= 0) continue;
        DrawVisit(visit, list, quads, order);
    }
    // Over every canvas: the mark of the keyboard and gamepad focus.
    DrawFocusMark(list, BaseLayer + static_cast<int>(Canvas::ActiveCanvases().size()));
}

void UiDrawer::Install() {
    Renderer& renderer = Renderer::Instance();
    // Installing again replaces the earlier producer; otherwise the UI would be drawn twice. A
    // handle of 0 means none was added yet.
    if (ProducerHandle() > 0) renderer.RemoveProducer(ProducerHandle());
    ProducerHandle() = renderer.AddProducer(RenderPass::Ui, [](DrawList& list) { Draw(list); });
}

}  // namespace engine::ui
