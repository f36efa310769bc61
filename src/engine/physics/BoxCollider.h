#pragma once
// A rectangular trigger on the ground plane, turned with the node.
//
// Scale and orientation rule: the world size is (|Size.x × scale.x|, |Size.z × scale.z|)
// with the node's lossy scale (Size.y and scale.y are ignored; mirroring keeps the size).
// The box's local X follows the node's world X axis projected onto the plane, which is
// the node's rotation about Y; a node turned so that its X axis points straight up or
// down uses its Z axis instead.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vec3 Size{1, 1, 1};

    PlaneShape WorldShape() const override;
};

}  // namespace engine
