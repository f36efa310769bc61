// RogueMgr, in sections: fight start; pickup pool; level-up draw; bounties; pool
// maintenance; dump.
#include "fight/RogueMgr.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/DumpRegistry.h"
#include "engine/core/Random.h"
#include "fight/FightMgr.h"
#include "fight/ItemData.h"
#include "fight/TankCtrl.h"
#include "fight/pickups/PickupMgr.h"
#include "fight/weapons/WeaponCtrl.h"
#include "framework/save/LmSaveMgr.h"
#include "meta/AchMgr.h"
#include "tables/BossData.h"
#include "tables/LmCfgUtils.h"

using cfgs::EAchRewardType;

namespace {

// Evolved weapons start above this id; base weapons, accessories and pickups have ranges.
constexpr int32_t LastBaseWeaponPoolId = 2000;

bool IsBaseWeapon(int32_t id) { return id >= 1001 && id <= 1999; }
bool IsItem(int32_t id) { return id >= 3001 && id <= 3999; }

TankCtrl* FightTank() {
    TankCtrl* tank = FightMgr::Instance().TankCtrl.Get();
    return tank && tank->Data ? tank : nullptr;
}

float TankLuckOrOne() {
    TankCtrl* tank = FightTank();
    return tank ? tank->Data->GetLuck() : 1.0f;
}

// A weapon the tank could really mount: a class of its own and a level-1 row. An id that
// mounts nothing would be a card that does nothing, or an evolution that eats its parts.
bool IsMountable(int32_t id) {
    return engine::ComponentRegistry::Find(WeaponCtrl::ClassNameOf(id)) &&
           cfgs::LmCfgUtils::Tables().TbWeaponAttr.Get(id, 1);
}

bool IsWeaponUnlocked(const cfgs::Weapon& w) {
    return w.Unlocked || AchMgr::Instance().IsUnlocked(EAchRewardType::Weapon, w.Id);
}

// Weights are expected positive; a bad row weighs nothing rather than skewing the others.
int32_t PoolWeight(int32_t rarity) { return std::max(rarity, 0); }

}  // namespace

RogueMgr::RogueMgr() : _fixedWantedNum{1, 1, 3, 1, 1, 5} {}

// ---- fight start

void RogueMgr::Init() {
    _lvUpPool.Clear();
    _toEvoList.clear();
    _pickupPool.Clear();

    const cfgs::Tables& tables = cfgs::LmCfgUtils::Tables();
    TankCtrl* tank = FightTank();
    for (const cfgs::Weapon& w : tables.TbWeapon.DataList()) {
        if (w.Id > LastBaseWeaponPoolId) continue;
        bool starting = tank && std::find(tank->Data->Cfg.Weapons.begin(), tank->Data->Cfg.Weapons.end(), w.Id) !=
                                    tank->Data->Cfg.Weapons.end();
        if (!starting && !IsWeaponUnlocked(w)) continue;
        if (!IsMountable(w.Id)) continue;
        // A starting weapon already at its top level has nothing to offer.
        if (const WeaponCtrl* owned = tank ? tank->GetWeapon(w.Id) : nullptr; owned && owned->IsMaxLv()) continue;
        _lvUpPool.Add(w.Id, PoolWeight(w.Rarity));
    }
    for (const cfgs::Item& item : tables.TbItem.DataList()) {
        if (!item.Unlocked && !AchMgr::Instance().IsUnlocked(EAchRewardType::Item, item.Id)) continue;
        if (!tables.TbItemAttr.Get(item.Id, 1)) continue;
        _lvUpPool.Add(item.Id, PoolWeight(item.Rarity));
    }
    // A tank that starts with every slot taken is offered no new weapon.
    if (tank && tank->IsFull()) RemoveAllUnownedWeapons();

    InitPickupWeights();
    IsOldPlayer = LmSaveMgr::Instance().LoadBool(OldPlayerKey, false);
    _newPlayerWantedCount = 0;
    LeftRefreshTimes = RefreshTimesPerFight;
}

// ---- pickup pool

void RogueMgr::InitPickupWeights() {
    TankCtrl* tank = FightTank();
    const cfgs::Level* level = FightMgr::Instance().LevelCfg;
    if (!tank || !level) return;
    // Complete: every pickup of the level is in, nothing more to unlock by level.
    if (_pickupPool.Count() >= static_cast<int>(level->PickupList.size())) return;

    _pickupPool.Clear();
    float luck = tank->Data->GetLuck();
    const cfgs::Tables& tables = cfgs::LmCfgUtils::Tables();
    for (int32_t id : level->PickupList) {
        const cfgs::Pickup* p = tables.TbPickup.Find(id);
        if (!p || tank->Data->Lv < p->Lv) continue;
        float weight = p->WithLuck ? p->Rarity * luck : p->Rarity;
        _pickupPool.Add(id, std::max(weight, 0.0f));
    }
}

int32_t RogueMgr::GetPickupId() {
    if (_pickupPool.Empty()) return 0;
    float r = engine::Random::Range(0.0f, _pickupPool.TotalWeight());
    // r equal to the total falls past the last entry: the box drops nothing.
    return _pickupPool.Pick(r).value_or(0);
}

// ---- level-up draw

std::vector<int32_t> RogueMgr::GetLvUpIdList() {
    float luck = TankLuckOrOne();
    float f = engine::Random::Value();
    // Luck at most 1 (or below 0, which the formula would turn into "always 4") shows 3.
    int n = (luck > 1 && f < 1 - 1 / luck) ? 4 : 3;
    if (_lvUpPool.Count() <= n) return _lvUpPool.Ids();

    // Only weighted entries can be drawn; with too few of them the draw could never
    // finish, so those few are the offer.
    std::vector<int32_t> drawable;
    for (const auto& e : _lvUpPool.Entries())
        if (e.Weight > 0) drawable.push_back(e.Id);
    if (static_cast<int>(drawable.size()) <= n) return drawable;

    std::vector<int32_t> result;
    while (static_cast<int>(result.size()) < n) {
        int b = engine::Random::Range(0, _lvUpPool.TotalWeight());
        std::optional<int32_t> id = _lvUpPool.Pick(b);
        if (!id || std::find(result.begin(), result.end(), *id) != result.end()) continue;
        result.push_back(*id);
    }
    return result;
}

// ---- bounties

std::vector<int32_t> RogueMgr::GetWantedIdList(const cfgs::BossData& bossData) {
    std::vector<int32_t> result;
    if (!FightTank()) return result;
    int count = _wantedCount(bossData, TankLuckOrOne());
    for (int i = 0; i < count; ++i) {
        // A short slot list leaves the remaining slots open to anything.
        cfgs::ERewardSlot slot = i < static_cast<int>(bossData.SlotList.size()) ? bossData.SlotList[i]
                                                                                  : cfgs::ERewardSlot::Any;
        switch (slot) {
            case cfgs::ERewardSlot::Evo:
                _randomEvo(result);
                break;
            case cfgs::ERewardSlot::Weapon:
                _randomLvUpWeapon(result);
                break;
            default:
                _randomLvUp(result);
                break;
        }
    }
    return result;
}

int RogueMgr::_wantedCount(const cfgs::BossData& bossData, float luck) {
    // The schedule ends at its sixth entry, when the player becomes old; the bound only
    // guards a flag cleared from outside.
    if (!IsOldPlayer && _newPlayerWantedCount < static_cast<int>(_fixedWantedNum.size())) {
        int count = _fixedWantedNum[static_cast<size_t>(_newPlayerWantedCount)];
        _newPlayerWantedCount += 1;
        if (_newPlayerWantedCount >= NewPlayerBounties) {
            IsOldPlayer = true;
            LmSaveMgr::Instance().SaveBool(OldPlayerKey, true);
        }
        return count;
    }
    const std::vector<float>& w = bossData.WeightList;
    auto weight = [&w](size_t i) { return i < w.size() ? w[i] : 0.0f; };
    // Each chance is drawn only when its weight is set, so the draws follow the weights.
    if (weight(0) > 0 && engine::Random::Range(0.0f, 100.0f) < luck * weight(0)) return 5;
    if (weight(1) > 0 && engine::Random::Range(0.0f, 100.0f) < luck * weight(1)) return 3;
    if (weight(2) > 0 && engine::Random::Range(0.0f, 100.0f) < luck * weight(2)) return 1;
    switch (bossData.BaseLv) {
        case 2:
            return 3;
        case 3:
            return 5;
        default:
            return 1;
    }
}

void RogueMgr::_randomEvo(std::vector<int32_t>& result) {
    TankCtrl* tank = FightTank();
    // An evolution that was given meanwhile (the tank has it) is no longer on offer.
    while (!_toEvoList.empty() && tank->GetWeapon(_toEvoList.front())) _toEvoList.erase(_toEvoList.begin());
    if (_toEvoList.empty()) {
        _randomLvUp(result);
        return;
    }
    int32_t id = _toEvoList.front();
    // Out of the list before evolving, so nothing the evolution triggers can see it listed.
    _toEvoList.erase(_toEvoList.begin());
    result.push_back(id);
    tank->EvoWeapon(id);
}

void RogueMgr::_randomLvUpWeapon(std::vector<int32_t>& result) {
    TankCtrl* tank = FightTank();
    std::vector<int32_t> candidates = tank->GetCanLvUpWeapons();
    if (candidates.empty()) {
        _rewardGold(result);
        return;
    }
    int32_t id = candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    result.push_back(id);
    tank->AddWeapon(id);
}

void RogueMgr::_randomLvUp(std::vector<int32_t>& result) {
    TankCtrl* tank = FightTank();
    std::vector<int32_t> candidates = tank->GetCanLvUpList();
    if (candidates.empty()) {
        _rewardGold(result);
        return;
    }
    int32_t id = candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    result.push_back(id);
    if (IsItem(id)) {
        tank->AddItem(id);
    } else {
        tank->AddWeapon(id);
    }
}

void RogueMgr::_rewardGold(std::vector<int32_t>& result) {
    result.push_back(GoldCardId);
    // Through the fight's gold, so the GoldAdd bonus applies.
    PickupMgr::Instance().AddGold(BountyGold);
}

// ---- pool maintenance

void RogueMgr::RemoveFromPool(int32_t id) { _lvUpPool.Remove(id); }

void RogueMgr::RemoveAllUnownedWeapons() {
    TankCtrl* tank = FightMgr::Instance().TankCtrl.Get();
    for (int32_t id : _lvUpPool.Ids())
        if (IsBaseWeapon(id) && !(tank && tank->GetWeapon(id))) _lvUpPool.Remove(id);
}

void RogueMgr::RemoveAllUnownedItems(const std::vector<ItemData>& itemList) {
    for (int32_t id : _lvUpPool.Ids()) {
        if (!IsItem(id)) continue;
        bool owned = std::any_of(itemList.begin(), itemList.end(), [id](const ItemData& i) { return i.Id() == id; });
        if (!owned) _lvUpPool.Remove(id);
    }
}

void RogueMgr::AddNewWeaponToPool(int32_t id) {
    const cfgs::Weapon* w = cfgs::LmCfgUtils::Tables().TbWeapon.Find(id);
    if (!w || !IsMountable(id)) return;
    TankCtrl* tank = FightMgr::Instance().TankCtrl.Get();
    if (const WeaponCtrl* owned = tank ? tank->GetWeapon(id) : nullptr; owned && owned->IsMaxLv()) return;
    _lvUpPool.Add(id, PoolWeight(w->Rarity));
}

void RogueMgr::AddNewItemToPool(int32_t id) {
    const cfgs::Tables& tables = cfgs::LmCfgUtils::Tables();
    const cfgs::Item* item = tables.TbItem.Find(id);
    if (!item || !tables.TbItemAttr.Get(id, 1)) return;
    TankCtrl* tank = FightMgr::Instance().TankCtrl.Get();
    // An accessory that arrives at its top level (a one-level accessory) cannot be levelled:
    // no level-up ever removes it, so it must not stay on offer.
    if (const ItemData* owned = tank ? tank->GetItem(id) : nullptr; owned && owned->IsMaxLv()) {
        _lvUpPool.Remove(id);
        return;
    }
    _lvUpPool.Add(id, PoolWeight(item->Rarity));
}

void RogueMgr::FixLvUpPool() {
    TankCtrl* tank = FightMgr::Instance().TankCtrl.Get();
    for (const cfgs::Weapon& w : cfgs::LmCfgUtils::Tables().TbWeapon.DataList()) {
        if (w.Id > LastBaseWeaponPoolId || !IsWeaponUnlocked(w)) continue;
        // Mounted ones (evolved-away included) are levelled or done, never new again.
        if ((tank && tank->GetWeapon(w.Id)) || _lvUpPool.Contains(w.Id) || !IsMountable(w.Id)) continue;
        _lvUpPool.Add(w.Id, PoolWeight(w.Rarity));
    }
}

void RogueMgr::AddToEvoList(int32_t id) {
    if (std::find(_toEvoList.begin(), _toEvoList.end(), id) != _toEvoList.end()) return;
    TankCtrl* tank = FightMgr::Instance().TankCtrl.Get();
    // Already evolved, or an evolution that could not be mounted (it would retire its parts
    // for nothing): not ready.
    if ((tank && tank->GetWeapon(id)) || !IsMountable(id)) return;
    _toEvoList.push_back(id);
}

// ---- dump

nlohmann::json RogueMgr::Dump() const {
    nlohmann::json lvUp = nlohmann::json::array();
    for (const auto& e : _lvUpPool.Entries()) lvUp.push_back({{"id", e.Id}, {"weight", e.Weight}});
    nlohmann::json pickups = nlohmann::json::array();
    for (const auto& e : _pickupPool.Entries()) pickups.push_back({{"id", e.Id}, {"weight", e.Weight}});
    return {{"lvUpPool", lvUp},
            {"totalWeight", _lvUpPool.TotalWeight()},
            {"toEvoList", _toEvoList},
            {"pickupPool", pickups},
            {"pickupTotalWeight", _pickupPool.TotalWeight()},
            {"isOldPlayer", IsOldPlayer},
            {"newPlayerWantedCount", _newPlayerWantedCount},
            {"leftRefreshTimes", LeftRefreshTimes}};
}

void RogueMgr::RegisterDump() {
    engine::DumpRegistry::Register("RogueMgr", [] { return Instance().Dump(); });
}
