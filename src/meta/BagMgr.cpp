#include "meta/BagMgr.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/platform/Clock.h"
#include "framework/events/LmEventMgr.h"
#include "framework/events/LmTimerExt.h"
#include "framework/save/LmSaveMgr.h"

namespace {

constexpr const char* BagKey = "Bag";
constexpr const char* LastRecoverKey = "LastRecoverEnergyTime";
constexpr uint64_t Period = BagMgr::RecoverPeriodSeconds;

// A stored moment may be anything from INT64_MIN to INT64_MAX (a damaged save, a clock far
// off), so differences are taken in unsigned arithmetic, where now - start fits whenever
// now >= start, and nothing is ever computed as start + period.

// Whole periods from start to now; none when start is now or later (a clock set back).
uint64_t WholePeriods(int64_t start, int64_t now) {
    return now > start ? (uint64_t(now) - uint64_t(start)) / Period : 0;
}

// The latest point of start's 300-second grid at or before now (now >= start).
int64_t GridPointAtOrBefore(int64_t start, int64_t now) {
    uint64_t into = (uint64_t(now) - uint64_t(start)) % Period;
    return now - int64_t(into);  // no further back than start, so it fits
}

// start + period - now, saturated to the 64-bit range.
int64_t SecondsLeft(int64_t start, int64_t now) {
    constexpr uint64_t Limit = uint64_t(std::numeric_limits<int64_t>::max());
    if (start >= now) {
        uint64_t ahead = uint64_t(start) - uint64_t(now);
        return ahead > Limit - Period ? std::numeric_limits<int64_t>::max() : int64_t(ahead + Period);
    }
    uint64_t behind = uint64_t(now) - uint64_t(start);
    if (behind <= Period) return int64_t(Period - behind);
    uint64_t over = behind - Period;
    return over > Limit ? std::numeric_limits<int64_t>::min() : -int64_t(over);
}

}  // namespace

void BagMgr::Init() {
    ISave& save = LmSaveMgr::Instance();
    _itemDict = save.LoadObj<std::map<int32_t, int32_t>>(BagKey, {});
    _lastRecoverEnergyTime = save.LoadLong(LastRecoverKey, 0);

    int32_t energy = GetItemNum(EnergyId);
    if (energy >= EnergyRecoverCap) return;
    // A clock set backwards credits nothing, and the tick then waits for the clock to pass
    // the stored period.
    int64_t now = engine::Clock::UnixSeconds();
    uint64_t periods = WholePeriods(_lastRecoverEnergyTime, now);
    if (periods > 0) {
        int64_t oldStart = _lastRecoverEnergyTime;
        auto gain = static_cast<int32_t>(std::min<uint64_t>(periods, uint64_t(EnergyRecoverCap - energy)));
        UpdateItemNum(EnergyId, gain);
        // Every whole period is consumed, also those beyond the cap, so the grid keeps its phase.
        _lastRecoverEnergyTime = GridPointAtOrBefore(oldStart, now);
        SaveLastRecoverTime();
        if (energy + gain >= EnergyRecoverCap) return;
    }
    StartRecoverTick();
}

int32_t BagMgr::GetItemNum(int32_t itemId) const {
    auto it = _itemDict.find(itemId);
    return it == _itemDict.end() ? 0 : it->second;
}

void BagMgr::UpdateItemNum(int32_t itemId, int32_t delta) {
    int64_t count = int64_t(GetItemNum(itemId)) + delta;
    _itemDict[itemId] = static_cast<int32_t>(std::clamp<int64_t>(count, 0, MaxCount));
    LmEventMgr::Instance().Emit("UpdateItemNum" + std::to_string(itemId));
    LmSaveMgr::Instance().SaveObj(BagKey, _itemDict);
    if (itemId != EnergyId) return;
    if (GetItemNum(EnergyId) >= EnergyRecoverCap) {
        // Reaching the cap by any means (an ad reward too) ends recovery: energy above the
        // cap must not earn a further point at the end of the running period.
        StopRecoverTick();
    } else if (!IsRecovering()) {
        // A fresh period starts now. It is saved too: otherwise a restart would measure
        // from the end of the last recovery and hand back what was just spent.
        _lastRecoverEnergyTime = engine::Clock::UnixSeconds();
        SaveLastRecoverTime();
        StartRecoverTick();
    }
}

bool BagMgr::IsRecovering() const {
    return LmTimerExt::IsScheduled(this, LmBind(const_cast<BagMgr*>(this), &BagMgr::RecoverTick));
}

void BagMgr::StartRecoverTick() {
    // First tick inside this call, then every second of unscaled time (pauses do not stop it).
    LmTimerExt::Schedule(this, LmBind(this, &BagMgr::RecoverTick), 1.0f, -1, 0.0f, true);
}

void BagMgr::StopRecoverTick() { LmTimerExt::Unschedule(this, LmBind(this, &BagMgr::RecoverTick)); }

void BagMgr::RecoverTick() {
    int64_t now = engine::Clock::UnixSeconds();
    int64_t left = SecondsLeft(_lastRecoverEnergyTime, now);
    LmEventMgr::Instance().Emit("RefreshEnergyRecover", {left});
    if (left > 0) return;
    UpdateItemNum(EnergyId, 1);
    // One point per tick: periods missed while suspended are dropped, the grid's phase kept.
    _lastRecoverEnergyTime = GridPointAtOrBefore(_lastRecoverEnergyTime, now);
    SaveLastRecoverTime();
    if (GetItemNum(EnergyId) >= EnergyRecoverCap) StopRecoverTick();
}

void BagMgr::SaveLastRecoverTime() { LmSaveMgr::Instance().SaveLong(LastRecoverKey, _lastRecoverEnergyTime); }
