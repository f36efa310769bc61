/*
 * Builds the circle's world shape from the node's current transform on each call, caching nothing.
 */
#include "engine/physics/CircleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

namespace engine {

float CircleCollider::WorldRadius() const {
    Vec3 s = GetNode()->LossyScale();
    return std::fabs(Radius) * std::max(std::fabs(s.x), std::fabs(s.z));
}

PlaneShape CircleCollider::WorldShape() const {
    const Node* node = GetNode();
    // A zero Center maps to the node's position, so the point transform is skipped.
    Vec3 c = Center == Vec3{} ? node->Position() : node->TransformPoint(Center);
    return PlaneShape::Circle({c.x, c.z}, WorldRadius());
}

}  // namespace engine
