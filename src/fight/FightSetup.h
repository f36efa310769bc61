#pragma once
// Registers what the fight exposes by name: its component classes for templates (tank,
// scene root, effects, art loader, the monster classes) and the automation dumps
// "FightMgr", "TankData" and "MonsterMgr". The program calls it once at start.
#include <nlohmann/json_fwd.hpp>

class FightSetup {
public:
    FightSetup() = delete;
    static void Register();
    // The tank's numbers: HP, level, experience, attributes by name, weapons, accessories.
    static nlohmann::json DumpTankData();
    // The objects still lying on the map: kind, id, position and whether the arrow shows.
    static nlohmann::json DumpMapObjects();
};
