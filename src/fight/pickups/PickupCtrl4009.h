#pragma once
// The magnet: every experience gem on the map flies to the tank.
#include "fight/pickups/PickupCtrl.h"

class PickupCtrl4009 : public PickupCtrl {
public:
    void Pickup() override;
};
