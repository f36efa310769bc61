#pragma once
// The tanks the player owns and the purchase counter that makes every further tank dearer.
// Tank 1 is owned from the start. Saved as "HasTanks" (set) and "BuyTankTimes".
#include <cstdint>
#include <set>

#include "framework/events/LmSingleton.h"

class TankMgr : public LmSingleton<TankMgr> {
public:
    // Loads the owned set (default {1}) and the counter (default 0). Called once at boot.
    void Init();
    // Records a purchase: owns id, one more bought, both keys saved. The caller has taken the gold.
    void BuyTank(int32_t id);
    bool HasTank(int32_t id) const { return HasTanks.count(id) != 0; }

    // The price of a tank for sale: (BuyTankTimes * 0.1 + 1) * basePrice, every step rounded to
    // single precision as the shop always has, then truncated toward zero (3 purchases of a
    // 1500 tank: 1949, not 1950). Saturates at the int32 range.
    int32_t GetPrice(int32_t basePrice) const;

    std::set<int32_t> HasTanks{1};
    int32_t BuyTankTimes = 0;
};
