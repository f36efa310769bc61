/*
 * Adds a shot timer to the common monster update and hands each due shot to MonsterMgr as a
 * detached task, so the frame does not wait for the projectile.
 */
#include "fight/monsters/MonsterCtrl1089.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/task/TaskScheduler.h"
#include "fight/monsters/MonsterMgr.h"

namespace {
// Awaits the creation and drops its result, which gives Spawn a task without a value.
engine::Task<void> Fire(engine::Task<engine::Ref<MonsterCtrl>> shot) { co_await shot; }
}  // namespace

bool MonsterCtrl1089::Init(const cfgs::MonsterKey& key, std::optional<cfgs::BossData> bossData) {
    if (!MonsterCtrl::Init(key, std::move(bossData))) return false;
    _currAtkCd = 0;
    return true;
}

void MonsterCtrl1089::Update() {
    MonsterCtrl::Update();
    if (!Data || !Data->Cfg || Data->CurHp <= 0 || IsFrozen()) return;
    const cfgs::Monster& cfg = *Data->Cfg;
    // Without a period or a projectile there is nothing to fire.
    if (cfg.AtkCd <= 0 || !cfg.Bullet) return;
    _currAtkCd += engine::Time::DeltaTime();
    if (_currAtkCd < cfg.AtkCd) return;
    // Subtracting keeps the excess: with a period of 2 s, a timer at 2.1 restarts from 0.1.
    _currAtkCd -= cfg.AtkCd;
    const engine::Vec3 from = FirePos ? FirePos->Position() : Position();
    engine::Spawn(Fire(MonsterMgr::CreateMonsterBullet(*cfg.Bullet, from)));
}
