#pragma once
// A shooter's projectile: created by MonsterMgr::CreateMonsterBullet flying straight at
// where the tank was, never relocated, living 10 s. It takes damage without numbers and
// is removed at once at 0 hit points (no death, no drops), when it touches the tank
// (after hurting it) or when it sinks below the ground. Freezing and knockback do nothing.
#include "fight/monsters/MonsterCtrl.h"

class MonsterCtrl4001 : public MonsterCtrl {
public:
    void Hurt(const LmDmgData& dmgData) override;
    void Ice(bool, float, float) override {}
    void UnIce(bool) override {}
    void Knockback(float) override {}

protected:
    void _move(float dt) override;
    void _onContactStart(engine::Collider* other) override;

private:
    void RemoveSelf();
};
