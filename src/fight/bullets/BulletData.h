#pragma once
// The launch record of one shot: made by the weapon for each shot and kept by the bullet
// until its next Init. Fields a weapon does not mention stay 0.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class WeaponCtrl;

struct BulletData {
    // The weapon that fired: configuration source and damage account. Empty once that
    // weapon's node is gone; the bullet then ends at its next step.
    engine::Ref<::WeaponCtrl> WeaponCtrl;
    // World units per second; 0 or less: the base motion does not move the bullet.
    float Spd = 0;
    // Direction on the ground plane; zero: no facing change and no base motion.
    engine::Vec3 Dir;
    // Life in seconds; 0 or less: no time limit.
    float Duration = 0;
    // Hits after which the bullet ends; 0 or less: unlimited.
    int Pierce = 0;
    // Extra attack percentage points, added to the tank's AtkAdd.
    float ExtAtkAdd = 0;
};
