/*
 * Adds LuckAdd to the tank's luck if its data exists; the collection counts regardless.
 */
#include "fight/pickups/PickupCtrl4012.h"

#include "fight/TankCtrl.h"
#include "fight/TankData.h"
#include "fight/monsters/FightLink.h"

void PickupCtrl4012::Pickup() {
    TankCtrl* tank = FightLink::Tank();
    if (tank && tank->Data) tank->Data->UpdateAttr(cfgs::EAttrKey::Luck, LuckAdd);
    _finish(4012);
}
