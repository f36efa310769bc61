/*
 * Heals by the fixed CritHeal whichever monster was hit; without a tank nothing happens.
 */
#include "fight/bullets/BulletCtrl2001.h"

#include "fight/FightMgr.h"
#include "fight/TankCtrl.h"

void BulletCtrl2001::_crtEffect(MonsterCtrl* monster) {
    (void)monster;
    if (TankCtrl* tank = FightMgr::Instance().TankCtrl.Get()) tank->Heal(CritHeal);
}
