#pragma once
// The main camera's view of the world for one frame: maps world points to target pixels
// (top-left origin, y down) and tells what is on screen. Taken once per frame, so every
// drawable of the frame sees the same camera, and the camera's view is read once here
// rather than per vertex: a point costs one division per new depth (the ground plane's
// sprites share one) and a few multiplications.
#include "engine/core/Math.h"

namespace engine {

class WorldView {
public:
    // The main camera as it is now, for a target of width x height pixels.
    static WorldView FromMainCamera(int width, int height);

    Vec2 ToTarget(Vec3 world) const;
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

}  // namespace engine
