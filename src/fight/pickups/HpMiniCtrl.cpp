/*
 * Heals the tank if there is one and finishes either way.
 */
#include "fight/pickups/HpMiniCtrl.h"

#include "fight/TankCtrl.h"
#include "fight/monsters/FightLink.h"

void HpMiniCtrl::Pickup() {
    if (TankCtrl* tank = FightLink::Tank()) tank->Heal(HealAmount);
    _finish(0);
}
