/*
 * Fits a panel to the safe area with one computation in Start. The area comes from the source set
 * by SetSafeAreaSource, or is the whole screen without one, and is turned into canvas units with
 * the measures of LmUiMgr, which therefore needs its canvas by then.
 */
#include "framework/ui/LmSafeArea.h"

#include "engine/core/Node.h"
#include "engine/core/TestReset.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/LmUiMgr.h"

namespace {

LmSafeArea::SafeAreaSource& Source() {
    // Allocated once and not freed; the reset hook empties it in place, so the reference returned
    // here stays valid.
    static auto* source = [] {
        auto* s = new LmSafeArea::SafeAreaSource();
        engine::TestReset::Register([s] { *s = nullptr; });
        return s;
    }();
    return *source;
}

}  // namespace

void LmSafeArea::Reflect(engine::ClassBuilder<LmSafeArea>&) {}

engine::Rect LmSafeArea::ScreenSafeArea() {
    if (Source()) return Source()();
    engine::Vec2 screen = engine::ui::Canvas::ScreenSize();
    return {0, 0, screen.x, screen.y};
}

void LmSafeArea::SetSafeAreaSource(SafeAreaSource source) { Source() = std::move(source); }

void LmSafeArea::Awake() {
    _rt = &engine::ui::RectTransform::Of(*GetNode());
    _rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
}

void LmSafeArea::Start() {
    _lastSafeArea = ScreenSafeArea();
    const LmUiMgr& ui = LmUiMgr::Instance();
    float s = ui.GetCanvasScale();
    engine::Vec2 canvas = ui.GetCanvasSize();
    float u = ui.GetUiScale();
    const engine::Rect& a = _lastSafeArea;
    // Example: s = 2, a 1000 x 500 canvas and the area (100, 0, 1900, 1000) give x = 50 + 475 -
    // 500 = 25 and y = 0 + 250 - 250 = 0.
    _rt->SetAnchoredPosition({a.x / s + (a.width / s) * 0.5f - canvas.x * 0.5f,
                              a.y / s + (a.height / s) * 0.5f - canvas.y * 0.5f});
    // The factor u here and the scale 1/u below cancel out, so the panel still covers a.width/s by
    // a.height/s canvas units.
    _rt->SetSizeDelta({u * a.width / s, u * a.height / s});
    GetNode()->SetLocalScale({1 / u, 1 / u, 1 / u});
}
