#pragma once
// One rotating beam: it turns 10 degrees a second about its weapon and hits every monster
// inside it each _dmgInterval seconds (not on contact), until its 1 s is up.
//
// Invariant: HitMonsters holds the monsters inside the beam (contact begun, not ended).
#include "engine/core/Ref.h"
#include "fight/bullets/BulletCtrl.h"

namespace engine {
class Animator;
}

class BulletCtrl2014 : public BulletCtrl {
public:
    static constexpr float TurnSpeed = 10.0f;  // degrees per second
    static constexpr int MaxReviveBonus = 10;

    engine::Ref<engine::Animator> anim;

    void Init(const BulletData& data) override;
    void _return() override;
    void OnDisable() override;
    void OnDestroy() override;
    // One tick: a hit on every monster inside, as the list was when the tick began.
    void _checkCol();
    float DmgInterval() const { return _dmgInterval; }

    static void Reflect(engine::ClassBuilder<BulletCtrl2014>& c);

protected:
    void _move(float dt) override;
    void _onContactStart(engine::Collider* other) override;
    void _onContactEnd(engine::Collider* other) override;

    float _dmgInterval = 0;
};
