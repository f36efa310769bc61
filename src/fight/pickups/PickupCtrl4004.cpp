/*
 * Pays 100 coins, before the gold bonus, and counts a 4004.
 */
#include "fight/pickups/PickupCtrl4004.h"

#include "fight/pickups/PickupMgr.h"

void PickupCtrl4004::Pickup() {
    PickupMgr::Instance().AddGold(100);
    _finish(4004);
}
