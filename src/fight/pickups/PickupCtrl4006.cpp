/*
 * Plays the effect on the tank, if there is one, then has MonsterMgr do the killing.
 */
#include "fight/pickups/PickupCtrl4006.h"

#include "fight/AnimUtils.h"
#include "fight/monsters/FightLink.h"
#include "fight/monsters/MonsterMgr.h"

void PickupCtrl4006::Pickup() {
    if (engine::Node* tank = FightLink::TankNode()) AnimUtils::PlayAnim(KillAllEffect, tank);
    MonsterMgr::Instance().KillAll(false);
    _finish(4006);
}
