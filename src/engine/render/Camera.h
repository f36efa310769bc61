#pragma once
// PLACEHOLDER: replaced by the camera model. The frame loop relies only on these.
namespace engine {
class Camera {
public:
    static Camera& Main() { static Camera s; return s; }
    // Follow and shake, after every LateUpdate so it sees the target's final position.
    void LateUpdate() {}
    void Reset() {}
};
}  // namespace engine
