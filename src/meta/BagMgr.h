#pragma once
// The player's countable goods between fights: gold (item 1) and energy (item 2).
// Every change is saved at once and announced as "UpdateItemNum" + id.
//
// Energy recovers one point per 300 s of wall-clock time while below 30. The 300-second
// grid is anchored at _lastRecoverEnergyTime; the recovery tick (every second of unscaled
// time) runs exactly while energy is below 30 after Init or after an energy change.
// Energy above 30 (an ad reward) is kept and simply does not recover.
#include <cstdint>
#include <map>

#include "framework/events/LmSingleton.h"

class BagMgr : public LmSingleton<BagMgr> {
public:
    static constexpr int32_t GoldId = 1;
    static constexpr int32_t EnergyId = 2;
    static constexpr int32_t EnergyRecoverCap = 30;
    static constexpr int64_t RecoverPeriodSeconds = 300;
    static constexpr int32_t MaxCount = 999'999'999;

    // Loads "Bag" and "LastRecoverEnergyTime" and credits what recovered while the game
    // was closed. Called once at boot after the tables are in.
    void Init();
    // 0 for an id never stored.
    int32_t GetItemNum(int32_t itemId) const;
    // Adds delta (negative spends), clamps to 0 .. MaxCount, announces, saves; for energy
    // starts recovery when it falls below the cap. Callers check affordability first.
    void UpdateItemNum(int32_t itemId, int32_t delta);

    int64_t LastRecoverEnergyTime() const { return _lastRecoverEnergyTime; }
    bool IsRecovering() const;
    const std::map<int32_t, int32_t>& ItemDict() const { return _itemDict; }

private:
    void StartRecoverTick();
    void StopRecoverTick();
    void RecoverTick();
    void SaveLastRecoverTime();

    std::map<int32_t, int32_t> _itemDict;
    int64_t _lastRecoverEnergyTime = 0;
};
