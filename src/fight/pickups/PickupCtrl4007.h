#pragma once
// The cosmic cannon: the tank gains the temporary weapon 4007.
#include "fight/pickups/PickupCtrl.h"

class PickupCtrl4007 : public PickupCtrl {
public:
    void Pickup() override;
};
