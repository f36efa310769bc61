#pragma once
// The main camera's view of the world for one frame: maps world points to target pixels
// (top-left origin, y down) and tells what is on screen. Taken once per frame, so every
// drawable of the frame sees the same camera.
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
    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    int _width = 0;
    int _height = 0;
};

}  // namespace engine
