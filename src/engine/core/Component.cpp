/*
 * Switches components on and off and queues their destruction, leaving the follow-up work to
 * World.
 */
#include "engine/core/Component.h"

#include "engine/core/Node.h"
#include "engine/core/SceneChanges.h"
#include "engine/core/World.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    SceneChanges::Note();
    // Stored before World is called, so IsActiveAndEnabled already reflects the new state there.
    _enabled = enabled;
    World& world = World::Instance();
    if (enabled)
        world.ActivateComponent(this);
    else
        world.DeactivateComponent(this);
}

bool Component::IsActiveAndEnabled() const { return _enabled && _node && _node->ActiveInHierarchy(); }

void Component::Destroy() {
    if (_destroying) return;
    World::Instance().QueueDestroy(this);
}

}  // namespace engine
