#include "meta/PowerUpMgr.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "framework/save/LmSaveMgr.h"
#include "meta/BagMgr.h"
#include "meta/SaturatingAdd.h"
#include "tables/LmCfgUtils.h"

namespace {

constexpr const char* PowerUpKey = "PowerUp";
constexpr const char* PowerUpCostKey = "PowerUpCost";

void DropNegativeLevels(std::map<int32_t, int32_t>& levels) {
    // No purchase makes a level negative: only a damaged save holds one, and it would turn
    // the tank's attributes absurd (the fight then stalls for ever).
    int dropped = 0;
    for (auto& [id, lv] : levels)
        if (lv < 0) ++dropped, lv = 0;
    if (dropped)
        engine::Log::Warning("power-up: " + std::to_string(dropped) + " saved levels below 0 are taken as 0");
}

}  // namespace

void PowerUpMgr::Init() {
    ISave& save = LmSaveMgr::Instance();
    _powerUpDict = save.LoadObj<std::map<int32_t, int32_t>>(PowerUpKey, {});
    _powerUpCost = save.LoadInt(PowerUpCostKey, 0);
    _powerUpAttrDict.clear();
    _totalPowerUpLv = 0;
    const auto& table = cfgs::LmCfgUtils::Tables().TbPowerUp;
    DropNegativeLevels(_powerUpDict);
    for (const auto& [id, lv] : _powerUpDict) {
        // A level of a row the tables no longer have still counts toward prices and is
        // refunded by a reset; it only adds no attributes.
        if (const cfgs::PowerUp* row = table.Find(id)) {
            for (const cfgs::Attr& attr : row->AttrList) _powerUpAttrDict[attr.Key] += attr.Value * static_cast<float>(lv);
        } else {
            engine::Log::Warning("power-up: saved level of unknown power-up " + std::to_string(id) + " adds nothing");
        }
        _totalPowerUpLv = SaturatingAdd(_totalPowerUpLv, lv);
    }
}

int32_t PowerUpMgr::GetCurLv(int32_t id) const {
    auto it = _powerUpDict.find(id);
    return it == _powerUpDict.end() ? 0 : it->second;
}

int32_t PowerUpMgr::CalcPrice(const cfgs::PowerUp& cfg, int32_t curLv) const {
    int64_t extra = 0;
    if (_totalPowerUpLv > 0) {
        // The power in single precision, then the product, as the shop has always priced.
        float power = std::pow(1.1f, static_cast<float>(_totalPowerUpLv));
        float scaled = 20.0f * power;
        extra = scaled < 2147483648.0f ? static_cast<int64_t>(scaled) : std::numeric_limits<int32_t>::max();
    }
    return SaturatingAdd(extra, int64_t(cfg.Price) * (int64_t(curLv) + 1));
}

void PowerUpMgr::PowerUp(const cfgs::PowerUp& cfg, int32_t cost) {
    _powerUpDict[cfg.Id] += 1;
    _powerUpCost = SaturatingAdd(_powerUpCost, cost);
    for (const cfgs::Attr& attr : cfg.AttrList) _powerUpAttrDict[attr.Key] += attr.Value;
    _totalPowerUpLv = SaturatingAdd(_totalPowerUpLv, 1);
    Save();
    LmSaveMgr::Instance().Checkpoint();  // a purchase (and the gold spent just before) is kept
}

void PowerUpMgr::Reset() {
    if (_powerUpCost <= 0) return;
    BagMgr::Instance().UpdateItemNum(BagMgr::GoldId, _powerUpCost);
    _powerUpDict.clear();
    _powerUpAttrDict.clear();
    _powerUpCost = 0;
    _totalPowerUpLv = 0;
    Save();
    LmSaveMgr::Instance().Checkpoint();  // the refund and the cleared levels stay together
}

void PowerUpMgr::Save() const {
    ISave& save = LmSaveMgr::Instance();
    save.SaveObj(PowerUpKey, _powerUpDict);
    save.SaveInt(PowerUpCostKey, _powerUpCost);
}
