#pragma once
// The freeze: every monster stops for 10 s under a fog.
#include "fight/pickups/PickupCtrl.h"

class PickupCtrl4008 : public PickupCtrl {
public:
    static constexpr const char* FogEffect = "Assets/Prefabs/Fight/Fog.prefab";
    void Pickup() override;
};
