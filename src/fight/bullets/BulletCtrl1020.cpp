/*
 * Reads the freeze time from the weapon at each hit, so a beam whose weapon is gone freezes
 * nothing.
 */
#include "fight/bullets/BulletCtrl1020.h"

#include "fight/monsters/MonsterCtrl.h"
#include "fight/weapons/WeaponCtrl.h"

void BulletCtrl1020::_extEffect(MonsterCtrl* monster) {
    WeaponCtrl* weapon = Data ? Data->WeaponCtrl.Get() : nullptr;
    if (!monster || !weapon) return;
    monster->Ice(false, 1, weapon->EffectiveDuration());
}
