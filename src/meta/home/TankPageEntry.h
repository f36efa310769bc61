#pragma once
// The way from the hub into a fight: the tank page for a level, opened by its template
// and prepared by calling its "Init" method with the level (by name, so the hub does not
// depend on the page's class).
//
// Until the tank page is part of the game its open fails, and the fight starts at once
// with the tank that page selects first (the first tank row), under the page's own rule:
// too little energy opens the no-energy popup (absent for now, so nothing opens);
// otherwise the music stops, every screen goes, 6 energy is spent and the fight begins.
#include <cstdint>

class TankPageEntry {
public:
    TankPageEntry() = delete;

    static constexpr const char* PageTankPrefab = "Assets/Prefabs/TankUi/PageTank.prefab";
    static constexpr const char* PopupNoEnergyPrefab = "Assets/Prefabs/TankUi/PopupNoEnergy.prefab";
    static constexpr int32_t FightEnergy = 6;

    static void Open(int32_t level);
    // What the tank page's start button does, with the first tank row. False when the
    // energy was short (or there is no such level or tank) and nothing started.
    static bool StartFight(int32_t level);
};
