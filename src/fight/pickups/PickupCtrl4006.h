#pragma once
// The screen clear: every monster on screen dies with its drops (boxes open;
// kill-resistant monsters survive).
#include "fight/pickups/PickupCtrl.h"

class PickupCtrl4006 : public PickupCtrl {
public:
    static constexpr const char* KillAllEffect = "Assets/Prefabs/Fight/KillAll.prefab";
    void Pickup() override;
};
