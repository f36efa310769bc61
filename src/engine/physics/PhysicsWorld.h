#pragma once
// PLACEHOLDER: replaced by the physics subsystem. The frame loop relies only on these.
namespace engine {
class PhysicsWorld {
public:
    static PhysicsWorld& Instance() { static PhysicsWorld s; return s; }
    // Finds this frame's trigger begin/stay/end for the whole world, then dispatches them.
    void Step() {}
    // Forgets every collider and contact (tests).
    void Reset() {}
};
}  // namespace engine
