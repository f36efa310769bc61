/*
 * Flies a projectile through the ordinary monster hooks; the endings handled here go directly to
 * MonsterMgr::RemoveMonster, which still adds one to the kill count and emits the update event.
 */
#include "fight/monsters/MonsterCtrl4001.h"

#include "fight/monsters/MonsterMgr.h"

void MonsterCtrl4001::RemoveSelf() { MonsterMgr::Instance().RemoveMonster(this); }

void MonsterCtrl4001::Hurt(const LmDmgData& dmgData) {
    if (!DmgPos || !Data || Data->CurHp <= 0) return;
    Data->CurHp -= dmgData.Dmg;
    if (Data->CurHp <= 0) RemoveSelf();
}

void MonsterCtrl4001::_move(float dt) {
    MonsterCtrl::_move(dt);
    if (Position().y < 0) RemoveSelf();
}

void MonsterCtrl4001::_onContactStart(engine::Collider* other) {
    if (!CanHurtTank(other)) return;
    HurtTank(Data->Cfg->Atk, LmEDmgType::Normal);
    // The tank's reflection may already have shot it down, and removed it.
    if (IsRegistered()) RemoveSelf();
}
