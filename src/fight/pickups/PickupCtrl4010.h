/*
 * Fixes the healing amount and overrides only the collection step.
 */
#pragma once
// Healing: 30 HP.
#include "fight/pickups/PickupCtrl.h"

class PickupCtrl4010 : public PickupCtrl {
public:
    static constexpr float HealAmount = 30;
    void Pickup() override;
};
