/*
 * Decides when achievement rows pass and keeps the sets of what they unlock. Init loads the saved
 * progress, replays the grants of passed rows into those sets and files the remaining rows by
 * condition. CheckAch then adds the report to a running total where its condition has one, tests
 * the pending rows of that condition, and moves each passing row to the passed set and the
 * end-of-fight list while granting its reward. Pickup totals arrive separately through
 * UpdatePickUpTotal, which has to run before a PickUp check that should count them.
 */
#include "meta/AchMgr.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "framework/save/LmSaveMgr.h"
#include "meta/BagMgr.h"
#include "meta/SaturatingAdd.h"
#include "tables/LmCfgUtils.h"

using cfgs::EAchCond;
using cfgs::EAchRewardType;

namespace {

// Names of the saved entries. Under a changed name Init would find nothing and start again from
// that entry's default.
constexpr const char* AchKey = "Ach";
constexpr const char* HealTotalKey = "HealTotal";
constexpr const char* OpenBoxTotalKey = "OpenBoxTotal";
constexpr const char* KillTotalKey = "KillTotal";
constexpr const char* PickUpTotalKey = "PickUpTotal";
constexpr const char* UnlockedPickUpsKey = "UnlockedPickUps";

// Element i of a list, or nothing when the list is too short (a short row or a caller
// that passed fewer arguments never passes, instead of reading past the end).
std::optional<int32_t> At(const std::vector<int32_t>& list, size_t i) {
    if (i < list.size()) return list[i];
    return std::nullopt;
}

// x[i] >= y[j], false when either is missing.
bool AtLeast(const std::vector<int32_t>& x, size_t i, const std::vector<int32_t>& y, size_t j) {
    auto a = At(x, i), b = At(y, j);
    return a && b && *a >= *b;
}

bool Equal(const std::vector<int32_t>& x, size_t i, const std::vector<int32_t>& y, size_t j) {
    auto a = At(x, i), b = At(y, j);
    return a && b && *a == *b;
}

// A row without a threshold fails here; it is not read as a threshold of 0.
bool TotalAtLeast(int32_t total, const std::vector<int32_t>& c) {
    auto need = At(c, 0);
    return need && total >= *need;
}

// PickUp is refused although it has an unlock set, because that set is saved and grows through
// UnlockPickUp, not through rewards.
bool UsableRewardType(EAchRewardType type) {
    return cfgs::CfgEnumIsMember(type) && type != EAchRewardType::PickUp;
}

}  // namespace

// Several checks capture this, so they stay bound to the object built here.
AchMgr::AchMgr() { BuildChecks(); }

// c = the row's CondArgs, a = the arguments of the check. LifeMap and KillIdNum have no
// check: their rows stay pending for good.
void AchMgr::BuildChecks() {
    using Row = const cfgs::Ach&;
    using Args = const std::vector<int32_t>&;
    auto first = [](Row r, Args a) { return AtLeast(a, 0, r.CondArgs, 0); };
    // With CondArgs {3, 10}, the arguments {3, 12} pass, while {4, 12} has the wrong id and {3, 9}
    // falls short.
    auto idThenAtLeast = [](Row r, Args a) { return Equal(a, 0, r.CondArgs, 0) && AtLeast(a, 1, r.CondArgs, 1); };
    _checkFuncDict[EAchCond::Lv] = first;
    _checkFuncDict[EAchCond::LvMap] = idThenAtLeast;
    _checkFuncDict[EAchCond::Life] = first;
    _checkFuncDict[EAchCond::LifeTank] = idThenAtLeast;
    _checkFuncDict[EAchCond::LifeAttr] = [](Row r, Args a) {
        return Equal(a, 0, r.CondArgs, 0) && AtLeast(a, 1, r.CondArgs, 1) && AtLeast(a, 2, r.CondArgs, 2);
    };
    _checkFuncDict[EAchCond::Gold] = first;
    _checkFuncDict[EAchCond::FindFunc] = idThenAtLeast;
    _checkFuncDict[EAchCond::FindTank] = idThenAtLeast;
    // Reads neither the row nor the arguments, so one CheckAch of this kind passes all its pending
    // rows.
    _checkFuncDict[EAchCond::WeaponNum] = [](Row, Args) { return true; };
    // This and the next two compare the stored total, not the reported amount; CheckAch has
    // already added that amount.
    _checkFuncDict[EAchCond::Heal] = [this](Row r, Args) { return TotalAtLeast(_healTotal, r.CondArgs); };
    _checkFuncDict[EAchCond::Box] = [this](Row r, Args) { return TotalAtLeast(_openBoxTotal, r.CondArgs); };
    _checkFuncDict[EAchCond::KillNum] = [this](Row r, Args) { return TotalAtLeast(_killTotal, r.CondArgs); };
    _checkFuncDict[EAchCond::PickUp] = [this](Row r, Args) {
        auto id = At(r.CondArgs, 0), need = At(r.CondArgs, 1);
        if (!id || !need) return false;
        // Uses find so that a check never creates an entry; an id without a total fails whatever
        // the need.
        auto it = _pickUpTotalDict.find(*id);
        return it != _pickUpTotalDict.end() && it->second >= *need;
    };
    // The three that read the current tank pass only in a fight that supplies its loadout.
    auto carriesAtLevel = [this](Row r, bool weapon) {
        auto loadout = Loadout();
        auto id = At(r.CondArgs, 0), need = At(r.CondArgs, 1);
        if (!loadout || !id || !need) return false;
        const auto& levels = weapon ? loadout->WeaponLv : loadout->ItemLv;
        auto it = levels.find(*id);
        return it != levels.end() && it->second >= *need;
    };
    // The helper is captured by copy because it is a local of BuildChecks and is gone by the time
    // a check runs.
    _checkFuncDict[EAchCond::LvWeapon] = [carriesAtLevel](Row r, Args) { return carriesAtLevel(r, true); };
    _checkFuncDict[EAchCond::LvItem] = [carriesAtLevel](Row r, Args) { return carriesAtLevel(r, false); };
    _checkFuncDict[EAchCond::EvoNum] = [this](Row r, Args) {
        auto loadout = Loadout();
        auto need = At(r.CondArgs, 0);
        if (!loadout || !need) return false;
        // Counts weapon ids above 2000 and ignores their levels: carrying 1005, 2001 and 2003
        // gives 2, which meets a need of 2 but not of 3.
        auto evolved = std::count_if(loadout->WeaponLv.begin(), loadout->WeaponLv.end(),
                                     [](const auto& entry) { return entry.first > 2000; });
        return evolved >= *need;
    };
}

void AchMgr::Init() {
    ISave& save = LmSaveMgr::Instance();
    // Loaded before the table walk below, where IsPass sorts the rows by it.
    _passAchSet = save.LoadObj<std::set<int32_t>>(AchKey, {});
    _healTotal = save.LoadInt(HealTotalKey, 0);
    _openBoxTotal = save.LoadInt(OpenBoxTotalKey, 0);
    _pickUpTotalDict = save.LoadObj<std::map<int32_t, int32_t>>(PickUpTotalKey, {});
    _killTotal = save.LoadInt(KillTotalKey, 0);
    _needSave = false;
    PassAchSetForEnd.clear();
    _unPassAchDict.clear();

    const cfgs::Tables& tables = cfgs::LmCfgUtils::Tables();
    _unlockedTanks = {1, 2, 3, 4};
    _unlockedWeapons.clear();
    for (const cfgs::Weapon& weapon : tables.TbWeapon.DataList()) {
        // This ends the walk instead of skipping one row, so a basic weapon listed after the first
        // id above 2000 would stay locked.
        if (weapon.Id > 2000) break;  // basic weapons come first; evolved ones unlock by passing
        if (weapon.Unlocked) _unlockedWeapons.insert(weapon.Id);
    }
    _unlockedItems.clear();
    for (const cfgs::Item& item : tables.TbItem.DataList())
        if (item.Unlocked) _unlockedItems.insert(item.Id);
    _unlockedMaps = {1};
    _unlockedPowerUps.clear();
    _unlockedFunc.clear();
    _unlockedPickUps = save.LoadObj<std::set<int32_t>>(UnlockedPickUpsKey, {4001});

    for (const cfgs::Ach& row : tables.TbAch.DataList()) {
        if (!UsableRewardType(row.RewardType)) {
            engine::Log::Warning("achievement " + std::to_string(row.Id) + ": reward type " +
                                 std::to_string(static_cast<int32_t>(row.RewardType)) +
                                 " grants nothing; the row is ignored");
            continue;
        }
        // Gold was paid when the row passed. Replaying with payGold true would pay it again at
        // every start.
        if (IsPass(row.Id))
            ApplyGrant(row, false);
        else
            _unPassAchDict[row.Cond].push_back(&row);
    }
}

bool AchMgr::IsUnlocked(EAchRewardType type, int32_t id) const {
    const std::set<int32_t>* set = UnlockedSet(type);
    return !set || set->count(id) != 0;
}

void AchMgr::CheckAch(EAchCond cond, bool needSave, const std::vector<int32_t>& args) {
    auto pending = _unPassAchDict.find(cond);
    auto check = _checkFuncDict.find(cond);
    if (pending == _unPassAchDict.end() || check == _checkFuncDict.end()) return;
    // Must come before the checks, so the report that reaches the threshold also passes the row: a
    // total of 95 plus a report of 10 gives 105 and meets a need of 100.
    AddToTotal(cond, args);
    std::vector<const cfgs::Ach*>& rows = pending->second;
    // Last to first, so that removing a passed row leaves the rest of the walk intact.
    for (size_t i = rows.size(); i-- > 0;) {
        const cfgs::Ach& row = *rows[i];
        if (!check->second(row, args)) continue;
        _passAchSet.insert(row.Id);
        PassAchSetForEnd.push_back(&row);
        _needSave = true;
        if (needSave) LmSaveMgr::Instance().SaveObj(AchKey, _passAchSet);
        ApplyGrant(row, true);
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // With the entry gone, later calls for this condition return at the lookup above, before
    // anything is added to a total. The rows reference is dead after this.
    if (rows.empty()) _unPassAchDict.erase(pending);
}

// Lets many checks with needSave false share a single write of the passed set.
void AchMgr::SavePass() {
    if (!_needSave) return;
    LmSaveMgr::Instance().SaveObj(AchKey, _passAchSet);
    _needSave = false;
}

// An id seen for the first time starts at 0 through operator[]. Unlike the totals in AddToTotal,
// these grow whether or not a row is waiting for them.
void AchMgr::UpdatePickUpTotal(const std::map<int32_t, int32_t>& fightPickUpCounts) {
    for (const auto& [id, count] : fightPickUpCounts) _pickUpTotalDict[id] = SaturatingAdd(_pickUpTotalDict[id], count);
    LmSaveMgr::Instance().SaveObj(PickUpTotalKey, _pickUpTotalDict);
}

void AchMgr::UnlockPickUp(const std::map<int32_t, int32_t>& fightPickUpCounts) {
    bool added = false;
    // The count is tested first, so an entry of 0 unlocks nothing; insert reports true only for an
    // id not yet in the set.
    for (const auto& [id, count] : fightPickUpCounts)
        if (count > 0 && _unlockedPickUps.insert(id).second) added = true;
    if (added) LmSaveMgr::Instance().SaveObj(UnlockedPickUpsKey, _unlockedPickUps);
}

std::vector<int32_t> AchMgr::PendingIds(EAchCond cond) const {
    std::vector<int32_t> ids;
    auto it = _unPassAchDict.find(cond);
    if (it != _unPassAchDict.end())
        for (const cfgs::Ach* row : it->second) ids.push_back(row->Id);
    return ids;
}

// The cast is sound because the called method only picks an address, and the result is handed out
// as const.
const std::set<int32_t>* AchMgr::UnlockedSet(EAchRewardType type) const {
    return const_cast<AchMgr*>(this)->MutableUnlockedSet(type);
}

std::set<int32_t>* AchMgr::MutableUnlockedSet(EAchRewardType type) {
    switch (type) {
        case EAchRewardType::Tank: return &_unlockedTanks;
        case EAchRewardType::Weapon: return &_unlockedWeapons;
        case EAchRewardType::Item: return &_unlockedItems;
        case EAchRewardType::PickUp: return &_unlockedPickUps;
        case EAchRewardType::Map: return &_unlockedMaps;
        case EAchRewardType::PowerUp: return &_unlockedPowerUps;
        case EAchRewardType::Func: return &_unlockedFunc;
        default: return nullptr;  // Gold, and numbers outside the enum
    }
}

void AchMgr::ApplyGrant(const cfgs::Ach& row, bool payGold) {
    if (row.RewardType == EAchRewardType::Gold) {
        if (payGold) BagMgr::Instance().UpdateItemNum(BagMgr::GoldId, row.Reward);
        // A gold row also unlocks the weapon named by its first condition argument.
        if (auto weapon = At(row.CondArgs, 0)) _unlockedWeapons.insert(*weapon);
        // Reward is an amount of gold here, not an id, so it must not reach the set insertion
        // below.
        return;
    }
    if (std::set<int32_t>* set = MutableUnlockedSet(row.RewardType)) set->insert(row.Reward);
}

// Each new total is saved at once, whatever needSave said in CheckAch. Without arguments nothing
// is added, but the rows are still tested against the old total.
void AchMgr::AddToTotal(EAchCond cond, const std::vector<int32_t>& args) {
    auto amount = At(args, 0);
    if (!amount) return;
    ISave& save = LmSaveMgr::Instance();
    switch (cond) {
        case EAchCond::Heal:
            _healTotal = SaturatingAdd(_healTotal, *amount);
            save.SaveInt(HealTotalKey, _healTotal);
            break;
        case EAchCond::Box:
            _openBoxTotal = SaturatingAdd(_openBoxTotal, *amount);
            save.SaveInt(OpenBoxTotalKey, _openBoxTotal);
            break;
        case EAchCond::KillNum:
            _killTotal = SaturatingAdd(_killTotal, *amount);
            save.SaveInt(KillTotalKey, _killTotal);
            break;
        default: break;
    }
}

std::optional<AchTankLoadout> AchMgr::Loadout() const {
    // Calling an empty std::function would throw, so no source counts as no fight. Otherwise the
    // source is asked anew at each check.
    if (!_loadoutSource) return std::nullopt;
    return _loadoutSource();
}
