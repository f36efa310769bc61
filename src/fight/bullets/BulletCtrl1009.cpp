/*
 * Lists the monsters touching the zone and leaves the damage to a repeating timer. Contacts add
 * and remove entries, _checkCol hits what the list holds, and _return stops the timer before the
 * base return.
 */
#include "fight/bullets/BulletCtrl1009.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "fight/monsters/MonsterCtrl.h"
#include "framework/events/LmTimerExt.h"

void BulletCtrl1009::Init(const BulletData& data) {
    BulletCtrl::Init(data);
    _monsters.clear();
    // The first tick waits two frames, so the zone's first contacts are in.
    LmTimerExt::Schedule(this, LmTimerCallback(this, &BulletCtrl1009::_checkCol), DmgInterval, -1,
                         engine::Time::DeltaTime() * 2);
}

void BulletCtrl1009::_onContactStart(engine::Collider* other) {
    if (MonsterCtrl* monster = LiveMonsterOf(other)) _monsters.emplace_back(monster);
}

void BulletCtrl1009::_onContactEnd(engine::Collider* other) {
    if (!other || other->Tag() != "Monster") return;
    MonsterCtrl* monster = other->GetNode()->GetComponent<MonsterCtrl>();
    auto it = std::find_if(_monsters.begin(), _monsters.end(),
                           [monster](const engine::Ref<MonsterCtrl>& m) { return m.Get() == monster; });
    // One ended contact removes one entry, so a monster with two overlaps stays listed until both
    // have ended.
    if (it != _monsters.end()) _monsters.erase(it);
}

void BulletCtrl1009::_checkCol() {
    // The loop runs over a copy because a hit can end the bullet, and _return then clears
    // _monsters.
    std::vector<engine::Ref<MonsterCtrl>> inside = _monsters;
    for (auto& m : inside) {
        if (!Data) return;  // ended by a hit
        MonsterCtrl* monster = m.Get();
        // An earlier hit in the same tick may have killed this monster, so its health is checked
        // again.
        if (monster && monster->Data && monster->Data->CurHp > 0) _doHit(monster);
    }
}

void BulletCtrl1009::_return() {
    LmTimerExt::UnscheduleAllCallbacks(this);
    _monsters.clear();
    BulletCtrl::_return();
}

void BulletCtrl1009::OnDisable() {
    LmTimerExt::Unschedule(this, LmTimerCallback(this, &BulletCtrl1009::_checkCol));
}
