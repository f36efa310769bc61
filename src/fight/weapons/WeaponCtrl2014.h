#pragma once
// Rotating beams: each volley is an evenly spaced star of BulletNum beams on the weapon's
// node, lasting 1 s; a volley starts 10 x Cd degrees further round, so that with the
// beams' own 10 degrees a second successive volleys continue one slow turn. Every revive
// (up to 10) adds two beams and one point of damage percentage.
#include "fight/weapons/WeaponCtrl.h"

class WeaponCtrl2014 : public WeaponCtrl {
public:
    static constexpr float BeamLife = 1.0f;
    static constexpr int MaxReviveBonus = 10;

    void _atk() override;
    void _fire() override;
    // Beam i of the volley, angleOffset degrees apart; the start angle is read when the
    // beam is placed.
    void FireBeam(float angleOffset, int i);
    // The number of beams of a volley for the current attributes.
    int BeamCount() const;

    // Start angle of the next volley's beams, degrees.
    float _currAngle = 0;
};
