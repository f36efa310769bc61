/*
 * Marks a random monster's position and strikes that point after a delay. _fire copies the
 * position into MarkTask, which loads the marker, waits MarkerTime and calls _fireTrue. The weapon
 * can go away during either wait, so the task holds a Ref and tests it again after each one.
 */
#include "fight/weapons/WeaponCtrl1011.h"

#include "engine/core/Node.h"
#include "engine/task/Awaitables.h"
#include "engine/task/TaskScheduler.h"
#include "fight/FightMgr.h"
#include "fight/FightRoot.h"
#include "fight/bullets/BulletCtrl.h"
#include "fight/monsters/MonsterCtrl.h"
#include "fight/monsters/MonsterMgr.h"
#include "framework/res/LmPoolMgr.h"

void WeaponCtrl1011::_fire() {
    MonsterMgr::MonsterList targets = MonsterMgr::Instance().GetRandomMonsters(1);
    MonsterCtrl* monster = targets.empty() ? nullptr : targets.front().Get();
    if (!monster) return;
    BulletIdx += 1;
    engine::Spawn(MarkTask(engine::Ref<WeaponCtrl1011>(this), BulletPath("_1"), monster->Position()));
}

engine::Task<void> WeaponCtrl1011::MarkTask(engine::Ref<WeaponCtrl1011> self, std::string markerPath, engine::Vec3 target) {
    engine::Ref<engine::Node> marker = co_await LmPoolMgr::Get(markerPath, 0);
    // Without a marker the strike is dropped as well, so a strike never lands unannounced.
    if (!marker) co_return;
    // A fight torn down while the marker loaded gets no marker and no strike.
    if (!self || !FightMgr::Instance().FightRoot) {
        LmPoolMgr::Instance().Return(markerPath, marker);
        co_return;
    }
    PlaceInRoot(*marker, target);
    co_await engine::Delay(MarkerTime);
    // The marker is tested apart from the weapon: either can be gone after the delay, and a
    // surviving marker must still go back to its pool.
    if (marker) LmPoolMgr::Instance().Return(markerPath, marker);
    if (WeaponCtrl1011* weapon = self.Get()) weapon->_fireTrue(target);
}

void WeaponCtrl1011::_fireTrue(engine::Vec3 targetPos) { StrikeAt(BulletPath(), targetPos); }
