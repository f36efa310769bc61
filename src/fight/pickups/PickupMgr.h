#pragma once
// Everything a fight leaves on the ground for the tank: experience gems from monsters,
// reward markers from bosses, pickups from treasure boxes and the small healing drops of
// one weapon. Keeps the fight's gold, the boxes opened and the pickups collected by kind,
// and caps the gems on the map at MaxExpCount by merging the oldest into one merge gem.
//
// Invariants:
// - ExpCount() == ExpList().size(); a node sits in at most one list, and only while it is
//   out of its pool (it leaves its list before it is returned, so it is returned once).
// - Experience is never lost to the cap: a merged-away gem's worth goes to the merge gem.
// - Creations are asynchronous; the gem list is oldest first in the order the loads
//   completed. A creation that finishes after Clear (the fight is over) gives its node
//   back and lists nothing.
//
// Templates, pooled by address: PrefabFolder + "4001.prefab" (gem), "4005_" + reward
// type number (markers), pickup id (box pickups), "HpMini.prefab" (healing drop).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/task/Task.h"
#include "framework/events/LmSingleton.h"
#include "tables/BossData.h"
#include "tables/CfgEnums.h"

class HpMiniCtrl;
class PickupCtrl;
class PickupCtrl4001;
class PickupCtrl4005;

class PickupMgr : public LmSingleton<PickupMgr> {
public:
    static constexpr int MaxExpCount = 400;
    // KillAll sweeps what lies closer than 2.56 units to the tank.
    static constexpr float KillAllSqrDistance = 6.5536f;
    // Markers on a horizontal level stay inside the strip.
    static constexpr float StripHalfHeight = 2.56f;
    static constexpr const char* PrefabFolder = "Assets/Prefabs/Fight/Pickups/";
    static constexpr const char* ExpPrefab = "Assets/Prefabs/Fight/Pickups/4001.prefab";
    static constexpr const char* HpMiniPrefab = "Assets/Prefabs/Fight/Pickups/HpMini.prefab";
    static constexpr const char* MissingPickupWarning = "无法创建拾取物，id: ";

    static std::string WantedPrefab(cfgs::ERewardType rewardType);
    static std::string PickupPrefab(int32_t pickupId);

    // ---- creation, started without waiting (the callers' way)
    // A gem worth exp; isExt picks the coloured look of a weapon's extra drop.
    void CreateExp(engine::Vec3 pos, int exp, bool isExt);
    // A boss's reward marker (its bounty opens the wanted popup when collected).
    void CreateWanted(engine::Vec3 pos, const cfgs::BossData& bossData);
    // A box pickup; a kind without a template logs MissingPickupWarning + id.
    void CreatePickup(engine::Vec3 pos, int32_t pickupId);
    // A healing drop that flies to the tank at once; never listed.
    static void CreateHpMini(engine::Vec3 pos);

    // ---- the same creations as tasks, yielding the new controller (empty on failure)
    static engine::Task<engine::Ref<PickupCtrl4001>> CreateExpAsync(engine::Vec3 pos, int exp, bool isExt);
    static engine::Task<engine::Ref<PickupCtrl4005>> CreateWantedAsync(engine::Vec3 pos, cfgs::BossData bossData);
    static engine::Task<engine::Ref<PickupCtrl>> CreatePickupAsync(engine::Vec3 pos, int32_t pickupId);
    static engine::Task<engine::Ref<HpMiniCtrl>> CreateHpMiniAsync(engine::Vec3 pos);

    // ---- lists: each takes the entry out if it is there (no effect otherwise)
    void RemoveExp(PickupCtrl4001* exp);
    void RemoveWanted(PickupCtrl4005* wanted);
    void RemovePickup(PickupCtrl* pickup);

    // Every gem on the map starts flying to the tank, those already flying included.
    void AttractAllExp();
    // Gold += trunc((1 + GoldAdd / 100) x delta); emits "UpdateGold".
    void AddGold(int delta);
    void AddPickupCount(int32_t pickupId);
    // A treasure box was opened (by any death).
    void AddOpenBox() { ++_openBoxCount; }
    // Returns every gem, marker and box pickup closer than 2.56 units to the tank.
    void KillAll();
    // Resets for the next fight: gems are destroyed, the other lists only forgotten (their
    // nodes go with the scene root).
    void Clear();

    // ---- read by the HUD, the end of the fight and the achievements
    int Gold() const { return _gold; }
    int OpenBoxCount() const { return _openBoxCount; }
    const std::map<int32_t, int>& PickUpCountDict() const { return _pickUpCountDict; }

    int ExpCount() const { return _expCount; }
    // The gems kept before the oldest merge: MaxExpCount in the game. Benchmarks raise it
    // to measure fields past the game's own.
    int ExpCeiling() const { return _expCeiling; }
    void SetExpCeiling(int ceiling) { _expCeiling = ceiling; }
    const std::vector<engine::Ref<PickupCtrl4001>>& ExpList() const { return _expList; }
    const engine::Ref<PickupCtrl4001>& Exp400() const { return _exp400; }
    const std::vector<engine::Ref<PickupCtrl4005>>& WantedList() const { return _wantedList; }
    const std::vector<engine::Ref<PickupCtrl>>& PickupList() const { return _pickupList; }
    // Bumped by Clear: a creation begun before answers to an older fight.
    int Epoch() const { return _epoch; }

    // The "PickupMgr" automation dump: gold, gems, boxes opened, markers, box pickups,
    // collections by kind.
    nlohmann::json Dump() const;
    static void RegisterDump();

private:
    friend class LmSingleton<PickupMgr>;
    PickupMgr() = default;

    void _addExp(PickupCtrl4001* exp);
    void _capExp(PickupCtrl4001* newest);

    std::vector<engine::Ref<PickupCtrl4001>> _expList;
    int _expCount = 0;
    int _expCeiling = MaxExpCount;
    engine::Ref<PickupCtrl4001> _exp400;
    int _gold = 0;
    int _openBoxCount = 0;
    std::map<int32_t, int> _pickUpCountDict;
    std::vector<engine::Ref<PickupCtrl4005>> _wantedList;
    std::vector<engine::Ref<PickupCtrl>> _pickupList;
    int _epoch = 0;
};
