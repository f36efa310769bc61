#include "framework/utils/LmViewUtils.h"

#include "engine/ui/Canvas.h"

bool LmViewUtils::IsOutOfWorld(const engine::Camera& cam, engine::Vec3 pos, float bufferX, float bufferY) {
    engine::Vec3 vp = cam.WorldToViewport(pos);
    // Behind the camera the viewport x and y mirror back into 0..1: such a point is not seen.
    if (!(vp.z > 0)) return true;
    return vp.x < -bufferX || vp.x > 1 + bufferX || vp.y < -bufferY || vp.y > 1 + bufferY;
}

engine::Rect LmViewUtils::LocalToScreenRect(engine::ui::RectTransform& rt) {
    engine::Vec2 corners[4];  // bottom-left, top-left, top-right, bottom-right
    rt.ScreenCorners(corners);
    engine::Vec2 bottomLeft = corners[0], topRight = corners[2];
    return {bottomLeft.x, bottomLeft.y, topRight.x - bottomLeft.x, topRight.y - bottomLeft.y};
}

const engine::Rect& LmViewUtils::ScreenRect() {
    static const engine::Rect rect = [] {
        engine::Vec2 size = engine::ui::Canvas::ScreenSize();
        return engine::Rect{0, 0, size.x, size.y};
    }();
    return rect;
}
