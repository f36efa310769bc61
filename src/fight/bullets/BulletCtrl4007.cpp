/*
 * Damages and pushes the monsters inside the beam from a repeating timer. Init fixes damage and
 * size once, so later changes to the tank's attributes have no effect on this beam. The trigger
 * callbacks keep _monsters up to date and _checkCol passes each living entry to _doHit.
 */
#include "fight/bullets/BulletCtrl4007.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "fight/FightMgr.h"
#include "fight/TankCtrl.h"
#include "fight/monsters/MonsterCtrl.h"
#include "framework/events/LmTimerExt.h"

using cfgs::EAttrKey;

namespace {

// Without a tank or its data an attribute counts as 0, which leaves damage and size at their base
// values.
float ShooterAttr(EAttrKey key) {
    TankCtrl* tank = FightMgr::Instance().TankCtrl.Get();
    return tank && tank->Data ? tank->Data->GetAttr(key) : 0.0f;
}

MonsterCtrl* MonsterOf(engine::Collider* other) {
    if (!other || other->Tag() != "Monster") return nullptr;
    return other->GetNode()->GetComponent<MonsterCtrl>();
}

}  // namespace

void BulletCtrl4007::Init() {
    _dmg = BaseDmg * (1 + ShooterAttr(EAttrKey::AtkAdd) / 100);
    float scale = 1 + ShooterAttr(EAttrKey::AtkAreaAdd) / 100;
    GetNode()->SetLocalScale({scale, scale, scale});
    _monsters.clear();
    LmTimerExt::Schedule(this, LmTimerCallback(this, &BulletCtrl4007::_checkCol), DmgInterval, -1,
                         engine::Time::DeltaTime() * 2);
}

void BulletCtrl4007::OnTriggerEnter(engine::Collider* other) {
    MonsterCtrl* monster = MonsterOf(other);
    if (monster && monster->Data && monster->Data->CurHp > 0) _monsters.emplace_back(monster);
}

void BulletCtrl4007::OnTriggerExit(engine::Collider* other) {
    MonsterCtrl* monster = MonsterOf(other);
    if (!monster) return;
    auto it = std::find_if(_monsters.begin(), _monsters.end(),
                           [monster](const engine::Ref<MonsterCtrl>& m) { return m.Get() == monster; });
    // Only one entry goes, because another overlap with the same monster may still be open.
    if (it != _monsters.end()) _monsters.erase(it);
}

void BulletCtrl4007::_checkCol() {
    // Hits may change _monsters while the loop runs, so it works on a copy.
    std::vector<engine::Ref<MonsterCtrl>> inside = _monsters;
    for (auto& m : inside) {
        MonsterCtrl* monster = m.Get();
        if (monster && monster->Data && monster->Data->CurHp > 0) _doHit(monster);
    }
}

void BulletCtrl4007::_doHit(MonsterCtrl* monster) {
    // The fraction is kept in _dmg and cut only here: 15 points of AtkAdd give 34.5, dealt as 34.
    LmDmgData record(engine::Ref<engine::Component>(this), static_cast<int>(std::trunc(_dmg)), LmEDmgType::Ice);
    // Hurt may remove the monster, so it is reached through the reference afterwards and pushed
    // only if still alive.
    engine::Ref<MonsterCtrl> target(monster);
    monster->Hurt(record);
    if (MonsterCtrl* m = target.Get(); m && m->Data && m->Data->CurHp > 0) m->Knockback(HitKnockback);
}

// The timer calls back into this component, so it must not outlive it.
void BulletCtrl4007::OnDestroy() { LmTimerExt::UnscheduleAllCallbacks(this); }
