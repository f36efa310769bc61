/*
 * Brings pickups from their pools onto the map and tracks them until they are collected, swept or
 * forgotten. Each Create call spawns its Async task, which notes the epoch, waits for the pool,
 * places the node through PlacePickup and sets up the controller; all but the healing drop are
 * then listed. New gems also pass through the cap, which may merge old ones. Collected pickups
 * report back through the Remove calls, AddGold and AddPickupCount. Clear empties the lists and
 * bumps the epoch, which turns away creations still loading.
 */
#include "fight/pickups/PickupMgr.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/DumpRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/task/TaskScheduler.h"
#include "fight/monsters/FightLink.h"
#include "fight/monsters/PlacePooled.h"
#include "fight/pickups/HpMiniCtrl.h"
#include "fight/pickups/PickupCtrl.h"
#include "fight/pickups/PickupCtrl4001.h"
#include "fight/pickups/PickupCtrl4005.h"
#include "framework/events/LmEventMgr.h"
#include "framework/res/LmPoolMgr.h"

using engine::Node;
using engine::Ref;
using engine::Vec3;

namespace {

// Turns a creation task into one without a result, for callers that do not want the new
// controller.
template <class T>
engine::Task<void> Discard(engine::Task<T> creation) {
    co_await creation;
}

// A pooled pickup joins the fight it was asked for, with PoolName set, or goes back.
template <class Ctrl>
Ctrl* PlacePickup(const Ref<Node>& node, const std::string& path, Vec3 pos, int epoch) {
    // The epoch was read before the load, so a Clear in between makes the comparison false and the
    // node is not placed.
    Ctrl* ctrl = PlacePooled<Ctrl>(node, path, pos, PickupMgr::Instance().Epoch() == epoch, "Pickup",
                                   "pickup controller of its kind");
    // Return() needs this address to find the right pool.
    if (ctrl) ctrl->PoolName = path;
    return ctrl;
}

// Erases the first entry naming obj; whether there was one. A live object is named by
// its id alone, so the list is searched without resolving every entry.
template <class T, class U>
bool EraseRef(std::vector<Ref<T>>& list, const U* obj) {
    const engine::ObjectId id = obj ? obj->Id() : engine::ObjectId{};
    // A null obj takes out the first entry whose object is gone instead.
    auto it = obj ? std::find_if(list.begin(), list.end(), [id](const Ref<T>& r) { return r.Id() == id; })
                  : std::find_if(list.begin(), list.end(), [](const Ref<T>& r) { return !r; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

bool NearTank(const Node* node, Vec3 tankPos) {
    return (node->Position() - tankPos).SqrMagnitude() < PickupMgr::KillAllSqrDistance;
}

}  // namespace

// Reward type 2 gives "4005_2.prefab" in PrefabFolder, so each type has its own pool.
std::string PickupMgr::WantedPrefab(cfgs::ERewardType rewardType) {
    return std::string(PrefabFolder) + "4005_" + std::to_string(static_cast<int>(rewardType)) + ".prefab";
}

std::string PickupMgr::PickupPrefab(int32_t pickupId) {
    return std::string(PrefabFolder) + std::to_string(pickupId) + ".prefab";
}

// ---------------------------------------------------------------- creation

void PickupMgr::CreateExp(Vec3 pos, int exp, bool isExt) { engine::Spawn(Discard(CreateExpAsync(pos, exp, isExt))); }

void PickupMgr::CreateWanted(Vec3 pos, const cfgs::BossData& bossData) {
    engine::Spawn(Discard(CreateWantedAsync(pos, bossData)));
}

void PickupMgr::CreatePickup(Vec3 pos, int32_t pickupId) { engine::Spawn(Discard(CreatePickupAsync(pos, pickupId))); }

void PickupMgr::CreateHpMini(Vec3 pos) { engine::Spawn(Discard(CreateHpMiniAsync(pos))); }

engine::Task<Ref<PickupCtrl4001>> PickupMgr::CreateExpAsync(Vec3 pos, int exp, bool isExt) {
    // Must be read before the co_await; read afterwards it would always match.
    const int epoch = Instance()._epoch;
    const std::string path = ExpPrefab;
    Ref<Node> node = co_await LmPoolMgr::Get(path, 0);
    if (!node) co_return Ref<PickupCtrl4001>();  // the loader said why
    PickupCtrl4001* gem = PlacePickup<PickupCtrl4001>(node, path, pos, epoch);
    if (!gem) co_return Ref<PickupCtrl4001>();
    // Must come before _addExp: the cap may merge an old gem's worth into this one, and Init would
    // overwrite it.
    gem->Init(exp, isExt);
    Instance()._addExp(gem);
    co_return Ref<PickupCtrl4001>(gem);
}

// bossData is taken by value because the task outlives the caller's reference while the template
// loads.
engine::Task<Ref<PickupCtrl4005>> PickupMgr::CreateWantedAsync(Vec3 pos, cfgs::BossData bossData) {
    // On a horizontal level a boss that died at z = 3.1 leaves its marker at z = 2.56.
    if (FightLink::IsHorizontal()) pos.z = std::clamp(pos.z, -StripHalfHeight, StripHalfHeight);
    const int epoch = Instance()._epoch;
    const std::string path = WantedPrefab(bossData.RewardType);
    Ref<Node> node = co_await LmPoolMgr::Get(path, 0);
    if (!node) co_return Ref<PickupCtrl4005>();
    PickupCtrl4005* marker = PlacePickup<PickupCtrl4005>(node, path, pos, epoch);
    if (!marker) co_return Ref<PickupCtrl4005>();
    marker->Init(bossData);
    Instance()._wantedList.push_back(marker);
    co_return Ref<PickupCtrl4005>(marker);
}

engine::Task<Ref<PickupCtrl>> PickupMgr::CreatePickupAsync(Vec3 pos, int32_t pickupId) {
    const int epoch = Instance()._epoch;
    const std::string path = PickupPrefab(pickupId);
    Ref<Node> node = co_await LmPoolMgr::Get(path, 0);
    if (!node) {
        engine::Log::Warning(MissingPickupWarning + std::to_string(pickupId));
        co_return Ref<PickupCtrl>();
    }
    PickupCtrl* pickup = PlacePickup<PickupCtrl>(node, path, pos, epoch);
    if (!pickup) co_return Ref<PickupCtrl>();
    Instance()._pickupList.push_back(pickup);
    co_return Ref<PickupCtrl>(pickup);
}

engine::Task<Ref<HpMiniCtrl>> PickupMgr::CreateHpMiniAsync(Vec3 pos) {
    const int epoch = Instance()._epoch;
    const std::string path = HpMiniPrefab;
    Ref<Node> node = co_await LmPoolMgr::Get(path, 0);
    if (!node) co_return Ref<HpMiniCtrl>();
    HpMiniCtrl* drop = PlacePickup<HpMiniCtrl>(node, path, pos, epoch);
    if (!drop) co_return Ref<HpMiniCtrl>();
    // Being in no list, the drop is touched by neither KillAll nor Clear; it flies off at once
    // instead.
    drop->Attract();
    co_return Ref<HpMiniCtrl>(drop);
}

// ---------------------------------------------------------------- the gem cap

void PickupMgr::_addExp(PickupCtrl4001* exp) {
    _expList.push_back(exp);
    ++_expCount;
    // With a ceiling of 400, the 400th gem only becomes the merge gem; the 401st causes the first
    // merge.
    if (_expCount >= _expCeiling) _capExp(exp);
}

// Merges from the front of the list, the oldest gems, until the size is back at the ceiling. The
// ceiling must be at least 1, so that newest is never the gem being merged away.
void PickupMgr::_capExp(PickupCtrl4001* newest) {
    if (!_exp400.IsAlive()) _exp400 = newest;
    while (static_cast<int>(_expList.size()) > _expCeiling) {
        PickupCtrl4001* oldest = _expList.front().Get();
        if (!oldest) {  // destroyed by someone else: nothing to merge
            _expList.erase(_expList.begin());
            --_expCount;
            continue;
        }
        // The merge gem has itself become the oldest: newest takes over the role and, with the
        // next line, its collected worth. Otherwise the gem would add to itself and then be pooled
        // with everything it holds.
        if (oldest == _exp400.Get()) _exp400 = newest;
        _exp400->AddExp(oldest->Exp());
        // Unlisted first, while the gem is still out of its pool; this also lowers _expCount,
        // which ends the loop.
        RemoveExp(oldest);
        oldest->Return();
    }
}

// ---------------------------------------------------------------- lists

void PickupMgr::RemoveExp(PickupCtrl4001* exp) {
    // Only a gem that was listed lowers the count, so a second call cannot push _expCount below
    // the list's size.
    if (!EraseRef(_expList, exp)) return;
    --_expCount;
    // A merge gem that left the map must not take more experience while it is pooled.
    if (_exp400.Get() == exp) _exp400.Reset();
}

void PickupMgr::RemoveWanted(PickupCtrl4005* wanted) { EraseRef(_wantedList, wanted); }

void PickupMgr::RemovePickup(PickupCtrl* pickup) { EraseRef(_pickupList, pickup); }

void PickupMgr::AttractAllExp() {
    // Attract() only sets flight values and collects nothing, so the list does not change during
    // the loop.
    for (const Ref<PickupCtrl4001>& exp : _expList)
        if (PickupCtrl4001* gem = exp.Get()) gem->Attract();
}

void PickupMgr::AddGold(int delta) {
    const float factor = 1 + FightLink::TankAttr(cfgs::EAttrKey::GoldAdd) / 100;
    // The fraction is dropped at each call: with GoldAdd 25, ten coins give 12, while a single
    // coin still gives 1.
    _gold += static_cast<int>(factor * static_cast<float>(delta));
    LmEventMgr::Instance().Emit("UpdateGold");
}

void PickupMgr::AddPickupCount(int32_t pickupId) { ++_pickUpCountDict[pickupId]; }

// Sweeps without collecting: no experience, gold, popup or count results. The loops run backwards,
// so erasing entry i leaves the indices still to visit unchanged.
void PickupMgr::KillAll() {
    const Vec3 tankPos = FightLink::TankPos();
    for (int i = static_cast<int>(_expList.size()) - 1; i >= 0; --i) {
        PickupCtrl4001* gem = _expList[i].Get();
        if (!gem || !NearTank(gem->GetNode(), tankPos)) continue;
        // Goes through RemoveExp rather than a plain erase, which would leave _expCount and the
        // merge gem behind.
        RemoveExp(gem);
        gem->Return();
    }
    for (int i = static_cast<int>(_wantedList.size()) - 1; i >= 0; --i) {
        PickupCtrl4005* marker = _wantedList[i].Get();
        if (!marker || !NearTank(marker->GetNode(), tankPos)) continue;
        _wantedList.erase(_wantedList.begin() + i);
        marker->Return();
    }
    for (int i = static_cast<int>(_pickupList.size()) - 1; i >= 0; --i) {
        PickupCtrl* pickup = _pickupList[i].Get();
        if (!pickup || !NearTank(pickup->GetNode(), tankPos)) continue;
        _pickupList.erase(_pickupList.begin() + i);
        pickup->Return();
    }
}

// Starts the next fight from zero, except for _expCeiling, which keeps its value.
void PickupMgr::Clear() {
    for (const Ref<PickupCtrl4001>& exp : _expList)
        if (PickupCtrl4001* gem = exp.Get()) gem->GetNode()->Destroy();
    _expList.clear();
    _exp400.Reset();
    _expCount = 0;
    _gold = 0;
    _openBoxCount = 0;
    _pickUpCountDict.clear();
    _wantedList.clear();
    _pickupList.clear();
    // Only ever raised, so a creation that began in an earlier fight cannot match again.
    ++_epoch;
}

// ---------------------------------------------------------------- automation

nlohmann::json PickupMgr::Dump() const {
    nlohmann::json counts = nlohmann::json::object();
    // JSON object keys are strings, hence the converted id.
    for (const auto& [id, count] : _pickUpCountDict) counts[std::to_string(id)] = count;
    int exp = 0;
    // Entries whose gem was destroyed are skipped here, though "gems" still counts them.
    for (const Ref<PickupCtrl4001>& gem : _expList)
        if (gem) exp += gem->Exp();
    return {{"gold", _gold},
            {"gems", _expCount},
            {"gemExp", exp},
            {"openBoxes", _openBoxCount},
            {"markers", _wantedList.size()},
            {"pickups", _pickupList.size()},
            {"collected", counts}};
}

void PickupMgr::RegisterDump() {
    // Looks the manager up at each dump, so the values are those of that moment.
    engine::DumpRegistry::Register("PickupMgr", [] { return Instance().Dump(); });
}
