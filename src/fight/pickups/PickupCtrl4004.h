#pragma once
// Big gold: a hundred coins.
#include "fight/pickups/PickupCtrl.h"

class PickupCtrl4004 : public PickupCtrl {
public:
    void Pickup() override;
};
