/*
 * Heals the tank if there is one; the collection counts regardless.
 */
#include "fight/pickups/PickupCtrl4010.h"

#include "fight/TankCtrl.h"
#include "fight/monsters/FightLink.h"

void PickupCtrl4010::Pickup() {
    if (TankCtrl* tank = FightLink::Tank()) tank->Heal(HealAmount);
    _finish(4010);
}
