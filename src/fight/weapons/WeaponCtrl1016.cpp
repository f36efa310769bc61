/*
 * Delays each burst of the base class by half of Interval, so 0.4 s gives a wait of 0.2 s, and
 * drops it if the fight ends or the weapon is disabled meanwhile.
 */
#include "fight/weapons/WeaponCtrl1016.h"

#include "engine/task/Awaitables.h"
#include "engine/task/TaskScheduler.h"
#include "fight/FightMgr.h"
#include "tables/WeaponAttr.h"

void WeaponCtrl1016::_fire() {
    engine::Spawn(LateTask(engine::Ref<WeaponCtrl1016>(this), AttrCfg->Interval * 0.5f));
}

engine::Task<void> WeaponCtrl1016::LateTask(engine::Ref<WeaponCtrl1016> self, float delay) {
    co_await engine::Delay(delay);
    if (FightMgr::Instance().GameOver) co_return;
    WeaponCtrl1016* weapon = self.Get();
    if (!weapon || weapon->Disabled()) co_return;
    // The qualified name bypasses virtual dispatch; a plain _fire() would start another LateTask
    // and never shoot.
    weapon->WeaponCtrl1015::_fire();
}
