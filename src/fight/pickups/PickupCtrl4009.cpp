/*
 * Sets every listed gem flying, then counts a 4009.
 */
#include "fight/pickups/PickupCtrl4009.h"

#include "fight/pickups/PickupMgr.h"

void PickupCtrl4009::Pickup() {
    PickupMgr::Instance().AttractAllExp();
    _finish(4009);
}
