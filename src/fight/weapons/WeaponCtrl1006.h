#pragma once
// Blades orbiting the tank: a ring of BulletNum blades on the weapon's node, turning at
// the bullet speed on an orbit of 0.4 x the bullet size. The blades of a volley share one
// hit window (HasBullets).
#include "fight/weapons/WeaponCtrl.h"

class WeaponCtrl1006 : public WeaponCtrl {
public:
    void _atk() override;
    void _fire() override;

    // Angular speed of the current volley's blades, degrees per second.
    float _angleDeg = 0;
};
