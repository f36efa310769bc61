#pragma once
// Permanent power-ups bought with gold. Every level of a PowerUp row adds the row's AttrList
// once to PowerUpAttrDict, which each new fight applies on top of the tank's attributes.
// All gold spent is recorded so that a reset refunds it in full.
//
// Saved: "PowerUp" (id -> level) and "PowerUpCost". PowerUpAttrDict and the total level
// are derived from them at Init and kept in step by PowerUp and Reset.
#include <cstdint>
#include <map>

#include "framework/events/LmSingleton.h"
#include "tables/CfgEnums.h"

namespace cfgs {
struct PowerUp;
}

class PowerUpMgr : public LmSingleton<PowerUpMgr> {
public:
    // Loads the levels and the spent gold and derives the attribute sums. Needs the tables.
    void Init();
    // Level of a row, 0 if never bought.
    int32_t GetCurLv(int32_t id) const;
    // Price of the level after curLv: 20 * 1.1^(levels bought in all), taken in single
    // precision and truncated (0 before the first purchase), plus Price * (curLv + 1).
    // Saturates at the int32 range.
    int32_t CalcPrice(const cfgs::PowerUp& cfg, int32_t curLv) const;
    // Records one bought level of cfg at cost (the caller has already taken the gold).
    void PowerUp(const cfgs::PowerUp& cfg, int32_t cost);
    // Refunds every coin spent and clears every level; nothing at all when nothing was spent.
    void Reset();

    const std::map<int32_t, int32_t>& PowerUpDict() const { return _powerUpDict; }
    const std::map<cfgs::EAttrKey, float>& PowerUpAttrDict() const { return _powerUpAttrDict; }
    int32_t PowerUpCost() const { return _powerUpCost; }
    int32_t TotalPowerUpLv() const { return _totalPowerUpLv; }

private:
    void Save() const;

    std::map<int32_t, int32_t> _powerUpDict;
    int32_t _powerUpCost = 0;
    std::map<cfgs::EAttrKey, float> _powerUpAttrDict;
    int32_t _totalPowerUpLv = 0;
};
