#include "fight/TankPickupArea.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Collider.h"

void TankPickupArea::OnTriggerEnter(engine::Collider* other) {
    if (!other || other->Tag() != PickupTag) return;
    // next fight issue: Attract() on the collider's pickup controller (PickupCtrl).
}

void TankPickupArea::Register() { engine::ComponentRegistry::Register<TankPickupArea>("Fight.TankPickupArea"); }
