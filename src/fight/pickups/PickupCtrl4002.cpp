/*
 * Pays one coin, before the gold bonus, and counts a 4002.
 */
#include "fight/pickups/PickupCtrl4002.h"

#include "fight/pickups/PickupMgr.h"

void PickupCtrl4002::Pickup() {
    PickupMgr::Instance().AddGold(1);
    _finish(4002);
}
