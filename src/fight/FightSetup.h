#pragma once
// Registers what the fight exposes by name: its component classes for templates (tank,
// scene root, effects, art loader, the monster classes) and the automation dumps
// "FightMgr", "TankData" and "MonsterMgr", and the fight's collision matrix. The program
// calls it once at start.
#include <nlohmann/json_fwd.hpp>

class FightSetup {
public:
    FightSetup() = delete;
    static void Register();
    // Which tags touch in a fight. Off: the crowds of one kind (monsters, pickups,
    // bullets), monsters and pickups, bullets and pickups; nothing listens to those.
    // Everything else touches: tank and monsters, bullets and monsters, the pickup area
    // and pickups.
    static void ApplyCollisionMatrix();
    // The tank's numbers: HP, level, experience, attributes by name, weapons, accessories.
    static nlohmann::json DumpTankData();
    // The objects still lying on the map: kind, id, position and whether the arrow shows.
    static nlohmann::json DumpMapObjects();
};
