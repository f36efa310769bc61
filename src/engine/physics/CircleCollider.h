#pragma once
// A circular trigger on the ground plane (the flat form of a sphere collider).
//
// Scale rule: the world radius is |Radius| × the larger of |x| and |z| of the node's
// lossy scale, so the circle always covers a non-uniformly scaled sprite; Y scale is
// ignored and a negative (mirroring) scale counts by its size.
#include "engine/physics/Collider.h"

namespace engine {

class CircleCollider : public Collider {
public:
    float Radius = 0.5f;

    float WorldRadius() const;
    PlaneShape WorldShape() const override;
};

}  // namespace engine
