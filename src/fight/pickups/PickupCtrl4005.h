#pragma once
// A boss's reward marker. It never flies: the tank collects it by driving within 0.16
// units. While it is off screen a guide arrow on the tank points at it. Collected, it
// goes back to its pool, counts one 4005 and, unless the fight is over, pauses the fight
// for the bounty.
//
// Each pool holds markers of one reward type, so a pooled marker keeps its arrow and
// Init only creates one the first time. The arrow is hidden while the marker is in its
// pool and destroyed with the marker's node.
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "fight/Arrow.h"
#include "fight/pickups/PickupCtrl.h"
#include "tables/BossData.h"

class PickupCtrl4005 : public PickupCtrl {
public:
    // Within 0.16 units of the tank (all three axes) counts as collected.
    static constexpr float PickupSqrDistance = 0.0256f;
    static constexpr const char* PopupWantedPrefab = "Assets/Prefabs/FightUi/PopupWanted.prefab";

    void Init(const cfgs::BossData& bossData);
    const cfgs::BossData& BossData() const { return _bossData; }
    Arrow* GetArrow() const { return _arrow.Get(); }

    // Replaces the flight: the arrow, then the proximity test.
    void Update() override;
    void Pickup() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void _updateArrow();
    void _openWanted();

    cfgs::BossData _bossData;
    engine::Ref<Arrow> _arrow;
};
