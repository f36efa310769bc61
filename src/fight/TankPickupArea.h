#pragma once
// The tank's pickup zone: a trigger on a child node of the tank, scaled by the pickup-area
// attribute (TankCtrl::UpdatePickupArea). A pickup whose collider enters it is pulled
// towards the tank.
#include "engine/core/Component.h"

namespace engine {
class Collider;
}

class TankPickupArea : public engine::Component {
public:
    static constexpr const char* PickupTag = "Pickup";

    void OnTriggerEnter(engine::Collider* other) override;

    static void Register();
};
