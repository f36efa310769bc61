#pragma once
// Small gold: one coin.
#include "fight/pickups/PickupCtrl.h"

class PickupCtrl4002 : public PickupCtrl {
public:
    void Pickup() override;
};
