#include "engine/render/WorldView.h"

#include "engine/render/Camera.h"

namespace engine {

WorldView WorldView::FromMainCamera(int width, int height) {
    WorldView view;
    view._width = width;
    view._height = height;
    // The world is drawn at the target's aspect: tell the camera before projecting.
    if (width > 0 && height > 0)
        Camera::Main().SetViewportSize({static_cast<float>(width), static_cast<float>(height)});
    return view;
}

Vec2 WorldView::ToTarget(Vec3 world) const {
    // Screen points have their origin at the bottom-left, y up; targets are y down.
    Vec3 screen = Camera::Main().WorldToScreenPoint(world);
    return {screen.x, static_cast<float>(_height) - screen.y};
}

}  // namespace engine
