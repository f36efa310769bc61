#pragma once
// The cosmic cannon's beam: an unpooled instance under the cannon's node that hits every
// monster inside it for _dmg (Ice) every DmgInterval seconds (so at most once a frame)
// and pushes back those that survive. No crits, no hit effects, no weapon statistics: it
// is no table weapon's bullet, so it is a component of its own rather than a BulletCtrl.
//
// Invariant: _monsters holds one entry per overlap that began and has not ended.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class MonsterCtrl;

class BulletCtrl4007 : public engine::Component {
public:
    static constexpr float DmgInterval = 0.02f;
    static constexpr float BaseDmg = 30.0f;
    static constexpr float HitKnockback = 1.0f;

    // Damage and size from the tank's attributes; the tick starts two frames later.
    void Init();
    // One tick: a hit on every monster inside, as the list was when the tick began.
    void _checkCol();

    float Dmg() const { return _dmg; }
    const std::vector<engine::Ref<MonsterCtrl>>& Monsters() const { return _monsters; }

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnDestroy() override;

private:
    void _doHit(MonsterCtrl* monster);

    float _dmg = BaseDmg;
    std::vector<engine::Ref<MonsterCtrl>> _monsters;
};
