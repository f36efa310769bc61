/*
 * Turns one shot into a timed coroutine that schedules bursts of single executions and ends with a
 * kill-all and an experience pull. Each execution is a coroutine of its own, so the sequence does
 * not wait for it. After every wait the sequence checks the weapon and GameOver again before its
 * next step.
 */
#include "fight/weapons/WeaponCtrl2012.h"

#include "engine/core/Node.h"
#include "engine/task/Awaitables.h"
#include "engine/task/TaskScheduler.h"
#include "fight/AnimUtils.h"
#include "fight/FightMgr.h"
#include "fight/FightRoot.h"
#include "fight/TankCtrl.h"
#include "fight/monsters/MonsterCtrl.h"
#include "fight/monsters/MonsterMgr.h"
#include "fight/pickups/PickupMgr.h"
#include "framework/events/LmTimerExt.h"
#include "framework/res/LmPoolMgr.h"

namespace {

// A step of the sequence goes on only while the weapon lives and the fight is not over.
bool GoesOn(const engine::Ref<WeaponCtrl2012>& self) { return self && !FightMgr::Instance().GameOver; }

}  // namespace

void WeaponCtrl2012::_fire() {
    WeaponCtrl::_fire();
    engine::Spawn(Sequence(engine::Ref<WeaponCtrl2012>(this)));
}

void WeaponCtrl2012::ScheduleFire1(float interval, int times) {
    // The timer takes the repeats after the first run, so 8 executions are passed as 7.
    LmTimerExt::Schedule(this, LmTimerCallback(this, &WeaponCtrl2012::_fire1), interval, times - 1, 0);
}

engine::Task<void> WeaponCtrl2012::Sequence(engine::Ref<WeaponCtrl2012> self) {
    co_await engine::Delay(3.0f);
    if (!GoesOn(self)) co_return;
    // Each burst fits the wait after it: 8 x 0.75 = 6 s, then 4 x 0.375 = 1.5 s and 8 x 0.2 = 1.6
    // s. A new schedule replaces the running one, so a shorter wait would cut a burst off.
    self.Get()->ScheduleFire1(0.75f, 8);
    co_await engine::Delay(6.0f);
    if (!GoesOn(self)) co_return;
    self.Get()->ScheduleFire1(0.375f, 4);
    co_await engine::Delay(1.5f);
    if (!GoesOn(self)) co_return;
    self.Get()->ScheduleFire1(0.2f, 8);
    co_await engine::Delay(1.6f);
    if (!GoesOn(self)) co_return;
    // Without a tank only the animation is skipped; the kill-all still runs.
    if (TankCtrl* tank = Tank()) AnimUtils::PlayAnim(KillAllPrefab, tank->GetNode());
    MonsterMgr::Instance().KillAll(false);
    co_await engine::Delay(1.0f);
    if (!GoesOn(self)) co_return;
    PickupMgr::Instance().AttractAllExp();
}

void WeaponCtrl2012::_fire1() {
    MonsterMgr::MonsterList targets = MonsterMgr::Instance().GetNearestMonsters(Position(), 1);
    if (targets.empty() || !targets.front()) return;
    engine::Spawn(Execute(engine::Ref<WeaponCtrl2012>(this), targets.front()));
}

engine::Task<void> WeaponCtrl2012::Execute(engine::Ref<WeaponCtrl2012> self, engine::Ref<MonsterCtrl> target) {
    WeaponCtrl2012* weapon = self.Get();
    if (!weapon) co_return;
    std::string markPath = weapon->BulletPath();
    engine::Ref<engine::Node> mark = co_await LmPoolMgr::Get(markPath, 0);
    // The mark is only a picture: if it fails to load, the execution goes on at once without the
    // 0.2 s wait.
    if (mark) {
        MonsterCtrl* m = target.Get();
        if (m && FightMgr::Instance().FightRoot) PlaceInRoot(*mark, m->Position());
        co_await engine::Delay(MarkTime);
        if (mark) LmPoolMgr::Instance().Return(markPath, mark);
    }
    // Asked again because the monster may have gone during the load or the wait; then there is
    // neither a kill nor experience.
    MonsterCtrl* m = target.Get();
    if (!m) co_return;
    // Read first: a kill may hand the monster back to its pool.
    engine::Vec3 pos = m->Position();
    m->Kill(false);
    PickupMgr::Instance().CreateExp(pos, 1, true);
}
