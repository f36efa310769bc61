#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/Node.h"

namespace engine {

PlaneShape BoxCollider::WorldShape() const {
    const Node* node = GetNode();
    Vec3 c = node->TransformPoint(Center);
    Vec3 s = node->LossyScale();
    Quat q = node->Rotation();
    Vec3 right = q * Vec3{1, 0, 0};
    Vec2 axisX{right.x, right.z};
    if (axisX.SqrMagnitude() < 1e-8f) {
        // Local X is vertical: the plane direction of local Z, turned back by 90°.
        Vec3 fwd = q * Vec3{0, 0, 1};
        axisX = {fwd.z, -fwd.x};
    }
    Vec2 half{std::fabs(Size.x * s.x) * 0.5f, std::fabs(Size.z * s.z) * 0.5f};
    return PlaneShape::Box({c.x, c.z}, half, axisX);
}

}  // namespace engine
