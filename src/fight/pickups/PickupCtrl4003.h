#pragma once
// Middle gold: ten coins, on a coin that keeps turning (its x scale swings between 1 and
// -1, bound to the node's life).
#include "fight/pickups/PickupCtrl.h"

class PickupCtrl4003 : public PickupCtrl {
public:
    static constexpr float SpinTime = 1;

    void Start() override;
    void Pickup() override;
};
