#pragma once
// The base of every pickup lying on the map. Once attracted (the tank's pickup zone, a
// magnet, or at once for a healing drop) it springs away from the tank for DecTime
// seconds, then homes in at up to MaxSpd and calls Pickup() when it arrives. A kind's
// Pickup() applies its effect, leaves the pickup manager's lists and goes back to the
// pool it came from (PoolName).
//
// States: on the ground (not attracted) -> flying (springing out, then homing; frozen
// while the time scale is 0) -> collected (back in its pool, flight cleared by Return).
// A pickup taken from the pool again starts on the ground.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class PickupCtrl : public engine::Component {
public:
    // Speed of the outward start, top speed of the flight, length of the outward start.
    static constexpr float Spd = 1;
    static constexpr float MaxSpd = 4.8f;
    static constexpr float DecTime = 0.2f;
    // Closer than 0.04 units to the tank counts as arrived.
    static constexpr float ArriveSqrDistance = 0.0016f;

    // The template address the node came from; it goes back to that pool.
    std::string PoolName;

    // Starts (or re-aims) the flight; the flight clock keeps running when already flying.
    void Attract();
    // Clears the flight and gives the node back to the pool PoolName.
    void Return();
    // What the kind does when the tank collects it; the base does nothing.
    virtual void Pickup() {}

    // The flight; nothing while on the ground or while the frame time is 0.
    void Update() override;

    bool IsAttracted() const { return _isAttracted; }
    float FlightTime() const { return _time; }

    // Registers "Fight.Pickups.PickupCtrl" and every kind ("...PickupCtrl" + id, HpMiniCtrl).
    static void RegisterAll();

protected:
    // The end of a collection: out of the manager's box-pickup list, back to the pool,
    // and one collection of countId counted (0: not counted).
    void _finish(int32_t countId);

private:
    bool _isAttracted = false;
    engine::Vec3 _v0;
    engine::Vec3 _a;
    float _time = 0;
};
