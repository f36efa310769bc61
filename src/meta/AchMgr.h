#pragma once
// Achievements, which are also the game's unlock system. A row passes once, for good, when
// its condition holds; its reward unlocks a tank, weapon, accessory, map, power-up or
// functional map item, or pays gold. The manager keeps the passed set and the cumulative
// counters, evaluates conditions when the fight reports them, and answers IsUnlocked.
//
// Invariants:
// - A row is either passed (_passAchSet) or pending (_unPassAchDict[Cond]), never both;
//   rows with an unusable reward type are neither (logged once at Init).
// - The unlock sets are rebuilt at every Init from the table flags and the passed set;
//   only "UnlockedPickUps" is saved, as pickups unlock by being collected.
// - Totals only grow, and only while a row of their condition is pending.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "framework/events/LmSingleton.h"
#include "meta/AchTankLoadout.h"
#include "tables/CfgEnums.h"

namespace cfgs {
struct Ach;
}

class AchMgr : public LmSingleton<AchMgr> {
public:
    using CheckFunc = std::function<bool(const cfgs::Ach& row, const std::vector<int32_t>& args)>;
    // The current fight's tank, or nothing outside a fight.
    using LoadoutSource = std::function<std::optional<AchTankLoadout>()>;

    AchMgr();

    // Loads the passed set and the totals, rebuilds the unlock sets, files every other row
    // as pending. Needs the tables.
    void Init();
    // Membership in the unlock set of that type; Gold and types without a set answer true.
    bool IsUnlocked(cfgs::EAchRewardType type, int32_t id) const;
    bool IsPass(int32_t achId) const { return _passAchSet.count(achId) != 0; }
    // Evaluates the pending rows of cond against args (see the table of conditions in
    // AchMgr.cpp). With needSave the passed set is written at once; otherwise SavePass
    // writes it later.
    void CheckAch(cfgs::EAchCond cond, bool needSave, const std::vector<int32_t>& args = {});
    // Writes "Ach" if anything passed since the last write.
    void SavePass();
    // Adds the fight's pickup counts (pickup id -> number collected) to the totals; saves.
    void UpdatePickUpTotal(const std::map<int32_t, int32_t>& fightPickUpCounts);
    // Unlocks every pickup collected in the fight; saves when one was new.
    void UnlockPickUp(const std::map<int32_t, int32_t>& fightPickUpCounts);

    // The fight installs this for LvWeapon, LvItem and EvoNum; without one they never pass.
    void SetLoadoutSource(LoadoutSource source) { _loadoutSource = std::move(source); }

    // Rows passed since the fight teardown last emptied it, in the order they passed.
    // Rows belong to the tables, which outlive every fight.
    std::vector<const cfgs::Ach*> PassAchSetForEnd;

    int32_t HealTotal() const { return _healTotal; }
    int32_t OpenBoxTotal() const { return _openBoxTotal; }
    int32_t KillTotal() const { return _killTotal; }
    const std::map<int32_t, int32_t>& PickUpTotalDict() const { return _pickUpTotalDict; }
    const std::set<int32_t>& PassAchSet() const { return _passAchSet; }
    // Pending rows of cond, in table order (empty when none).
    std::vector<int32_t> PendingIds(cfgs::EAchCond cond) const;
    // The unlock set of a type, or nullptr for a type without one.
    const std::set<int32_t>* UnlockedSet(cfgs::EAchRewardType type) const;

private:
    void BuildChecks();
    // Adds the row's grant to the unlock sets; pays gold only when payGold.
    void ApplyGrant(const cfgs::Ach& row, bool payGold);
    // Adds a[0] to the total of Heal, Box or KillNum and saves it; nothing for other kinds.
    void AddToTotal(cfgs::EAchCond cond, const std::vector<int32_t>& args);
    std::optional<AchTankLoadout> Loadout() const;
    std::set<int32_t>* MutableUnlockedSet(cfgs::EAchRewardType type);

    std::map<cfgs::EAchCond, CheckFunc> _checkFuncDict;
    std::set<int32_t> _passAchSet;
    int32_t _healTotal = 0;
    int32_t _openBoxTotal = 0;
    std::map<int32_t, int32_t> _pickUpTotalDict;
    int32_t _killTotal = 0;
    bool _needSave = false;
    std::map<cfgs::EAchCond, std::vector<const cfgs::Ach*>> _unPassAchDict;
    std::set<int32_t> _unlockedTanks;
    std::set<int32_t> _unlockedWeapons;
    std::set<int32_t> _unlockedItems;
    std::set<int32_t> _unlockedMaps;
    std::set<int32_t> _unlockedPowerUps;
    std::set<int32_t> _unlockedPickUps{4001};
    std::set<int32_t> _unlockedFunc;
    LoadoutSource _loadoutSource;
};
