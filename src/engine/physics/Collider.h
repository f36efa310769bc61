#pragma once
// Base of the trigger colliders: a volume on the ground plane whose contacts with other
// colliders are reported to every running component of its node (OnTriggerEnter, Stay,
// Exit; see PhysicsWorld for when and in which order).
//
// A collider takes part while it runs (enabled, node active in the hierarchy): OnEnable
// registers it and it joins at the next physics step; OnDisable (also on destruction)
// withdraws it at once, and its contacts end at the next step.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Tags.h"
#include "engine/physics/PlaneShape.h"

namespace engine {

class Collider : public Component {
public:
    // Centre of the volume in the node's local space: it moves, turns and scales with the
    // node (so it mirrors with a negative scale). Y is ignored.
    Vec3 Center;

    // The node's tag, which contact handlers test ("Player", "Monster", "Pickup").
    const std::string& Tag() const;
    TagId GetTagId() const;
    // The volume on the plane in world units, from the node's transform as it is now.
    virtual PlaneShape WorldShape() const = 0;

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;
    int32_t _proxy = -1;   // slot in the physics world while registered
    uint64_t _serial = 0;  // registration number, unique for the whole run
};

}  // namespace engine
