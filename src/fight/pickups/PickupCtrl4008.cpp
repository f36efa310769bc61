/*
 * Plays the fog on the tank, if there is one, then has MonsterMgr freeze the monsters.
 */
#include "fight/pickups/PickupCtrl4008.h"

#include "fight/AnimUtils.h"
#include "fight/monsters/FightLink.h"
#include "fight/monsters/MonsterMgr.h"

void PickupCtrl4008::Pickup() {
    if (engine::Node* tank = FightLink::TankNode()) AnimUtils::PlayAnim(FogEffect, tank);
    MonsterMgr::Instance().IceAll();
    _finish(4008);
}
