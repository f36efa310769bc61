#pragma once
// The small healing drop of one weapon: 1 HP. Created already flying, never listed, not
// counted.
#include "fight/pickups/PickupCtrl.h"

class HpMiniCtrl : public PickupCtrl {
public:
    static constexpr float HealAmount = 1;
    void Pickup() override;
};
