#pragma once
// The main camera's view of the world for one frame: maps world points to target pixels
// (top-left origin, y down) and tells what is on screen. Taken once per frame, so every
// drawable of the frame sees the same camera, and the camera's view is read once here
// rather than per vertex: a point costs one division per new depth (the ground plane's
// sprites share one) and a few multiplications.
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

// The view's map of one depth (a plane y = const) to target pixels: what ToTarget does for
// a point at that depth, with the depth's scales taken once. Exactly ToTarget's arithmetic,
// so a drawable that projects through it lands on the same pixels.
struct DepthMap {
    double X = 0, Z = 0;        // the camera's view position across the plane
    double PerX = 0, PerZ = 0;  // viewport units per world unit at this depth
    float ViewportW = 1, ViewportH = 1, Height = 0;

    float TargetX(float worldX) const { return static_cast<float>(0.5 + (worldX - X) * PerX) * ViewportW; }
    float TargetY(float worldZ) const { return Height - static_cast<float>(0.5 + (worldZ - Z) * PerZ) * ViewportH; }
    Vec2 ToTarget(float worldX, float worldZ) const { return {TargetX(worldX), TargetY(worldZ)}; }
};

class WorldView {
public:
    // The main camera as it is now, for a target of width x height pixels.
    static WorldView FromMainCamera(int width, int height);

    Vec2 ToTarget(Vec3 world) const;
    DepthMap AtDepth(float worldY) const;
    // Whether a target-space box (corners in any order) overlaps the target.
    bool Overlaps(Vec2 min, Vec2 max) const {
        return max.x >= 0 && max.y >= 0 && min.x <= static_cast<float>(_width) && min.y <= static_cast<float>(_height);
    }
    // False only when nothing within `radius` of `centre` can reach the target, so a
    // drawable can be skipped before any of its corners is projected.
    bool MayShow(Vec3 centre, float radius) const;
    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    int _width = 0;
    int _height = 0;
    double _x = 0, _y = 0, _z = 0;  // the camera's view position
    double _tanHalfFov = 0, _aspect = 1;
    float _viewportW = 1, _viewportH = 1;
    // The last depth projected and its viewport scales (1 / the view's size there).
    mutable double _lastPointY = 0;
    mutable double _perX = 0, _perZ = 0;
    mutable bool _hasDepth = false;
};

// Inline: a crowd asks it for every sprite, and a call's Vec3 argument goes through the
// stack, which costs a stalled load each time.
inline bool WorldView::MayShow(Vec3 centre, float radius) const {
    // The farthest depth the disc reaches shows the widest span of the plane.
    const double depth = _y - centre.y + radius;
    // Reaching the camera's own plane (or a bad value): let the exact test decide.
    if (!(_y - centre.y - radius > 0) || !(depth > 0) || _width <= 0 || _height <= 0) return true;
    const double halfHeight = depth * _tanHalfFov;
    const double halfWidth = halfHeight * _aspect;
    // A little slack for rounding at the edges: only what is plainly off screen is skipped.
    const double slack = 1e-3 * halfHeight + radius;
    return std::abs(centre.x - _x) <= halfWidth + slack && std::abs(centre.z - _z) <= halfHeight + slack;
}

}  // namespace engine
