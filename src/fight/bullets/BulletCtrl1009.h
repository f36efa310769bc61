#pragma once
// The mortar's damage zone: it keeps the monsters inside it and hits each of them every
// DmgInterval seconds instead of on contact, until its time is up.
//
// Invariant: _monsters holds one entry per overlap that began and has not ended.
#include <vector>

#include "engine/core/Ref.h"
#include "fight/bullets/BulletCtrl.h"

class BulletCtrl1009 : public BulletCtrl {
public:
    static constexpr float DmgInterval = 0.5f;

    void Init(const BulletData& data) override;
    void _return() override;
    void OnDisable() override;
    // One tick: a hit on every monster inside, as the list was when the tick began.
    void _checkCol();

    const std::vector<engine::Ref<MonsterCtrl>>& Monsters() const { return _monsters; }

protected:
    void _onContactStart(engine::Collider* other) override;
    void _onContactEnd(engine::Collider* other) override;

    std::vector<engine::Ref<MonsterCtrl>> _monsters;
};
