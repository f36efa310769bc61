#pragma once
// The clover: +10 % luck for the rest of the fight.
#include "fight/pickups/PickupCtrl.h"

class PickupCtrl4012 : public PickupCtrl {
public:
    static constexpr float LuckAdd = 10;
    void Pickup() override;
};
