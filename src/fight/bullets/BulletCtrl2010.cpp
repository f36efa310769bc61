#include "fight/bullets/BulletCtrl2010.h"

#include "engine/core/Node.h"
#include "fight/weapons/WeaponCtrl2010.h"

void BulletCtrl2010::_onBounce() {
    // Only a 2010 weapon has the explosion; a ball whose weapon is gone just bounces.
    auto* weapon = Data ? dynamic_cast<WeaponCtrl2010*>(Data->WeaponCtrl.Get()) : nullptr;
    if (weapon) weapon->ReDmgBoom(GetNode()->Position());
}
