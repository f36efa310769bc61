#include "meta/TankMgr.h"

#include <cmath>
#include <limits>

#include "framework/save/LmSaveMgr.h"

namespace {

constexpr const char* HasTanksKey = "HasTanks";
constexpr const char* BuyTankTimesKey = "BuyTankTimes";

}  // namespace

void TankMgr::Init() {
    ISave& save = LmSaveMgr::Instance();
    HasTanks = save.LoadObj<std::set<int32_t>>(HasTanksKey, {1});
    BuyTankTimes = save.LoadInt(BuyTankTimesKey, 0);
}

void TankMgr::BuyTank(int32_t id) {
    HasTanks.insert(id);
    ++BuyTankTimes;
    ISave& save = LmSaveMgr::Instance();
    save.SaveObj(HasTanksKey, HasTanks);
    save.SaveInt(BuyTankTimesKey, BuyTankTimes);
    save.Checkpoint();  // a purchase (and the gold spent on it just before) is never taken back
}

int32_t TankMgr::GetPrice(int32_t basePrice) const {
    // One float operation per statement: nothing may be fused or kept in wider precision.
    float step = static_cast<float>(BuyTankTimes) * 0.1f;
    float factor = step + 1.0f;
    float price = factor * static_cast<float>(basePrice);
    if (!(price < 2147483648.0f)) return std::numeric_limits<int32_t>::max();
    if (price <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(price);
}
