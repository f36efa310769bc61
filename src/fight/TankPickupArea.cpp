/*
 * Turns trigger contacts into calls to Attract on pickups, holding no state between contacts.
 */
#include "fight/TankPickupArea.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "fight/pickups/PickupCtrl.h"

void TankPickupArea::OnTriggerEnter(engine::Collider* other) {
    if (!other || other->Tag() != PickupTag) return;
    // A tagged node without a PickupCtrl is ignored.
    if (PickupCtrl* pickup = other->GetNode()->GetComponent<PickupCtrl>()) pickup->Attract();
}

void TankPickupArea::Register() { engine::ComponentRegistry::Register<TankPickupArea>("Fight.TankPickupArea"); }
