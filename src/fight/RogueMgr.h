#pragma once
// What a run offers: the level-up pool (weapons and accessories a level-up may offer, by
// weight), the ready evolutions that boss bounties hand out, the bounty rules, the pickup
// pool that opened boxes draw from, and the level-up refreshes left in the fight.
//
// Invariants:
// - With the removals its callers make (a weapon or accessory at its top level, a full
//   tank), the level-up pool holds only ids the tank can take: base weapons it does not own
//   while a weapon slot is free, accessories it does not own while it has fewer than six,
//   owned weapons and accessories below their top level, evolved weapons once mounted. Ids
//   whose weapon has no class, or whose accessory has no level-1 row, never enter: choosing
//   them would do nothing.
// - Drawing never changes a pool; ids leave the level-up pool only through the removals.
// - _toEvoList holds each evolved id once, oldest first, never one the tank already has
//   nor one without a class (evolving into it would retire its parts for nothing).
// - The pickup pool holds the level's pickups that the tank's level had reached at its last
//   rebuild, weighed by the luck of then; once it holds them all it is not rebuilt.
//
// Init resets everything at each fight start; only IsOldPlayer outlives a fight (saved
// under OldPlayerKey).
#include <cstdint>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "fight/RoguePool.h"
#include "framework/events/LmSingleton.h"

namespace cfgs {
struct BossData;
}

class ItemData;

class RogueMgr : public LmSingleton<RogueMgr> {
public:
    static constexpr const char* OldPlayerKey = "IsOldPlayer";
    static constexpr int RefreshTimesPerFight = 2;
    // The card a bounty slot shows when it pays gold instead, and the gold it pays.
    static constexpr int32_t GoldCardId = 4002;
    static constexpr int BountyGold = 25;
    // The bounty sizes of a new player's first bounties in a fight.
    static constexpr int NewPlayerBounties = 6;

    // The player has passed the new-player bounty schedule.
    bool IsOldPlayer = false;
    // Level-up refreshes left in this fight.
    int32_t LeftRefreshTimes = 0;

    RogueMgr();

    // A new fight, once the fight's tank exists: both pools from the tables and the unlocks,
    // an empty evolution list, the save's IsOldPlayer, the refreshes.
    void Init();
    // Rebuilds the pickup pool from the level's PickupList for the tank's level and luck,
    // but only while some of the level's pickups are still missing from it.
    void InitPickupWeights();
    // A weighted pickup id for an opened box, or 0 for none.
    int32_t GetPickupId();
    // Three choices, four by luck, distinct, in draw order; the whole pool in pool order when
    // it holds no more than that; empty when the pool is empty.
    std::vector<int32_t> GetLvUpIdList();
    // Draws a boss bounty's rewards, applies them to the tank at once and returns their ids
    // (GoldCardId where a slot had nothing to level), in slot order.
    std::vector<int32_t> GetWantedIdList(const cfgs::BossData& bossData);

    // ---- pool maintenance, called by the tank, its weapons and its accessories
    void RemoveFromPool(int32_t id);
    // The tank's weapon slots are full: base weapons it has not mounted leave the pool.
    void RemoveAllUnownedWeapons();
    // Six accessories: every other accessory leaves the pool.
    void RemoveAllUnownedItems(const std::vector<ItemData>& itemList);
    // An evolved weapon was mounted and can be levelled.
    void AddNewWeaponToPool(int32_t id);
    // A new accessory: in the pool unless it is already at its top level.
    void AddNewItemToPool(int32_t id);
    // Weapon slots came free: unlocked base weapons not mounted come back.
    void FixLvUpPool();
    // An evolution became ready.
    void AddToEvoList(int32_t id);

    // ---- read access (popups, tests, the dump)
    const RoguePool<int32_t>& LvUpPool() const { return _lvUpPool; }
    const RoguePool<float>& PickupPool() const { return _pickupPool; }
    const std::vector<int32_t>& ToEvoList() const { return _toEvoList; }
    int32_t NewPlayerWantedCount() const { return _newPlayerWantedCount; }

    // The "RogueMgr" automation dump: both pools with their weights, the ready evolutions,
    // the bounty schedule state and the refreshes left.
    nlohmann::json Dump() const;
    static void RegisterDump();

private:
    int _wantedCount(const cfgs::BossData& bossData, float luck);
    void _randomEvo(std::vector<int32_t>& result);
    void _randomLvUpWeapon(std::vector<int32_t>& result);
    void _randomLvUp(std::vector<int32_t>& result);
    void _rewardGold(std::vector<int32_t>& result);

    std::vector<int> _fixedWantedNum;
    int32_t _newPlayerWantedCount = 0;
    RoguePool<int32_t> _lvUpPool;
    std::vector<int32_t> _toEvoList;
    RoguePool<float> _pickupPool;
};
