/*
 * Arms the tank if there is one; the collection counts regardless.
 */
#include "fight/pickups/PickupCtrl4007.h"

#include "fight/TankCtrl.h"
#include "fight/monsters/FightLink.h"

void PickupCtrl4007::Pickup() {
    if (TankCtrl* tank = FightLink::Tank()) tank->AddCosmicCannon();
    _finish(4007);
}
