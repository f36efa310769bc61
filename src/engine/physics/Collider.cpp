/*
 * Forwards tag reads to the node, and enabling and disabling to the one PhysicsWorld, which keeps
 * the registration in _proxy and _serial.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Node.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

const std::string& Collider::Tag() const { return GetNode()->Tag(); }
TagId Collider::GetTagId() const { return GetNode()->GetTagId(); }

void Collider::OnEnable() { PhysicsWorld::Instance().Register(this); }

void Collider::OnDisable() { PhysicsWorld::Instance().Unregister(this); }

}  // namespace engine
