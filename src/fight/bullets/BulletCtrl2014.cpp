/*
 * Turns the beam and damages the monsters inside it from a repeating timer. Init works out damage
 * and tick interval from the weapon's configuration and the tank, then schedules _checkCol.
 * Contacts only maintain HitMonsters, which serves here as the list of monsters inside, not as a
 * record of past hits. _return, OnDisable and OnDestroy each stop the timer.
 */
#include "fight/bullets/BulletCtrl2014.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "fight/FightMgr.h"
#include "fight/TankCtrl.h"
#include "fight/monsters/MonsterCtrl.h"
#include "fight/weapons/WeaponCtrl.h"
#include "framework/events/LmTimerExt.h"
#include "tables/WeaponAttr.h"

using cfgs::EAttrKey;

void BulletCtrl2014::Reflect(engine::ClassBuilder<BulletCtrl2014>& c) { c.Field("anim", &BulletCtrl2014::anim); }

void BulletCtrl2014::Init(const BulletData& data) {
    BulletCtrl::Init(data);
    const WeaponCtrl* weapon = data.WeaponCtrl.Get();
    TankCtrl* tank = FightMgr::Instance().TankCtrl.Get();
    TankData* tankData = tank ? tank->Data.get() : nullptr;
    float atkAdd = tankData ? tankData->GetAttr(EAttrKey::AtkAdd) : 0.0f;
    // Each revive counts as one percentage point of attack, up to MaxReviveBonus.
    float revives = tankData ? static_cast<float>(std::min(tankData->ReviveCount, MaxReviveBonus)) : 0.0f;
    // Replaces whatever the base Init set, so a beam without a weapon configuration deals 0.
    Dmg = 0;
    _dmgInterval = 0;
    if (weapon && weapon->AttrCfg) {
        // The points are summed before they are applied: Atk 20 with 30, 10 and 2 points gives 20
        // * 1.42 = 28.4, cut to 28.
        Dmg = std::trunc(weapon->AttrCfg->Atk * (1 + (atkAdd + data.ExtAtkAdd + revives) / 100));
        _dmgInterval = weapon->AttrCfg->Interval;
    }
    // The first tick waits two frames, so the beam's first contacts are in.
    LmTimerExt::Schedule(this, LmTimerCallback(this, &BulletCtrl2014::_checkCol), _dmgInterval, -1,
                         engine::Time::DeltaTime() * 2);
    HitMonsters.clear();
    if (engine::Animator* a = anim.Get(); a && a->Controller()) a->Play("Anim", 0);
}

// The base motion is not called, so Spd and Dir do not move the beam.
void BulletCtrl2014::_move(float dt) {
    engine::Node* node = GetNode();
    engine::Vec3 euler = node->LocalEulerAngles();
    node->SetLocalEulerAngles({euler.x, euler.y + TurnSpeed * dt, euler.z});
}

void BulletCtrl2014::_onContactStart(engine::Collider* other) {
    // HasHit keeps a monster to a single entry, so a tick hits it once.
    if (MonsterCtrl* monster = LiveMonsterOf(other); monster && !HasHit(monster)) HitMonsters.emplace_back(monster);
}

void BulletCtrl2014::_onContactEnd(engine::Collider* other) {
    if (!other || other->Tag() != "Monster") return;
    MonsterCtrl* monster = other->GetNode()->GetComponent<MonsterCtrl>();
    // Health is not asked for here, so a monster that died inside the beam is dropped too.
    std::erase_if(HitMonsters, [monster](const engine::Ref<MonsterCtrl>& m) { return m.Get() == monster; });
}

void BulletCtrl2014::_checkCol() {
    // A hit may change HitMonsters, so the loop needs its own copy.
    std::vector<engine::Ref<MonsterCtrl>> inside = HitMonsters;
    for (auto& m : inside) {
        if (!Data) return;  // ended meanwhile
        MonsterCtrl* monster = m.Get();
        if (monster && monster->Data && monster->Data->CurHp > 0) _doHit(monster);
    }
}

void BulletCtrl2014::_return() {
    if (!Data) return;
    Duration = -std::numeric_limits<float>::infinity();
    // Stopped before the base return, so that no tick is left to run on an ended beam.
    LmTimerExt::UnscheduleAllCallbacks(this);
    BulletCtrl::_return();
}

void BulletCtrl2014::OnDisable() { LmTimerExt::UnscheduleAllCallbacks(this); }

void BulletCtrl2014::OnDestroy() { LmTimerExt::UnscheduleAllCallbacks(this); }
