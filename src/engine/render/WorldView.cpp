#include "engine/render/WorldView.h"

#include <cmath>

#include "engine/render/Camera.h"

namespace engine {

WorldView WorldView::FromMainCamera(int width, int height) {
    WorldView view;
    view._width = width;
    view._height = height;
    Camera& camera = Camera::Main();
    // The world is drawn at the target's aspect: tell the camera before projecting.
    if (width > 0 && height > 0) camera.SetViewportSize({static_cast<float>(width), static_cast<float>(height)});
    const Vec3 p = camera.ViewPosition();
    view._x = p.x;
    view._y = p.y;
    view._z = p.z;
    view._tanHalfFov = std::tan(camera.Fov() * (3.14159265358979323846 / 360.0));
    view._aspect = static_cast<double>(camera.ViewportSize().x) / camera.ViewportSize().y;
    view._viewportW = camera.ViewportSize().x;
    view._viewportH = camera.ViewportSize().y;
    return view;
}

Vec2 WorldView::ToTarget(Vec3 world) const {
    // As Camera::WorldToScreenPoint: viewport 0..1 across the view at the point's depth,
    // then pixels; targets are y down where screen points are y up.
    if (!_hasDepth || world.y != _lastPointY) {
        const double halfHeight = (_y - world.y) * _tanHalfFov;
        _perZ = 1 / (2 * halfHeight);
        _perX = _perZ / _aspect;
        _lastPointY = world.y;
        _hasDepth = true;
    }
    const float vx = static_cast<float>(0.5 + (world.x - _x) * _perX);
    const float vy = static_cast<float>(0.5 + (world.z - _z) * _perZ);
    return {vx * _viewportW, static_cast<float>(_height) - vy * _viewportH};
}

DepthMap WorldView::AtDepth(float worldY) const {
    DepthMap map;
    const double halfHeight = (_y - worldY) * _tanHalfFov;
    map.PerZ = 1 / (2 * halfHeight);
    map.PerX = map.PerZ / _aspect;
    map.X = _x;
    map.Z = _z;
    map.ViewportW = _viewportW;
    map.ViewportH = _viewportH;
    map.Height = static_cast<float>(_height);
    return map;
}

}  // namespace engine
