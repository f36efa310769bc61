#include "framework/res/LmPoolMgr.h"

#include <algorithm>

#include "framework/res/LmResUtils.h"

using engine::Node;
using engine::Ref;

LmPoolMgr::LmObjPool::LmObjPool(std::shared_ptr<const engine::Template> prefab, int maxCount)
    : _prefab(std::move(prefab)), _maxCount(maxCount) {}

Ref<Node> LmPoolMgr::LmObjPool::Get() {
    // Idle nodes can die in the queue (their parent was destroyed): each one found is
    // no longer an instance of the pool, so it frees its place under the limit.
    while (!_queue.empty()) {
        Ref<Node> idle = _queue.front();
        _queue.pop_front();
        if (idle.IsAlive()) {
            idle->SetActive(true);
            return idle;
        }
        --_curCount;
    }
    if (!_prefab || (_maxCount > 0 && _curCount >= _maxCount)) return {};
    ++_curCount;
    return Ref<Node>(_prefab->Instantiate(nullptr));
}

void LmPoolMgr::LmObjPool::Return(Ref<Node> obj) {
    if (!obj.IsAlive()) {
        --_curCount;
        return;
    }
    // A second return of the same node would let two callers get it.
    if (std::find(_queue.begin(), _queue.end(), obj) != _queue.end()) return;
    obj->SetActive(false);
    _queue.push_back(obj);
}

void LmPoolMgr::LmObjPool::Clear() {
    for (Ref<Node>& idle : _queue)
        if (idle.IsAlive()) idle->Destroy();
    _queue.clear();
    _curCount = 0;
    // Released once, however often Clear is called.
    if (_prefab) LmResUtils::Release(std::exchange(_prefab, nullptr));
}

engine::Task<Ref<Node>> LmPoolMgr::Get(std::string addrKey, int poolSize) {
    if (LmObjPool* pool = Instance().FindPool(addrKey)) co_return pool->Get();
    std::shared_ptr<const engine::Template> prefab = co_await LmResUtils::Load<engine::Template>(addrKey);
    if (!prefab) co_return Ref<Node>();
    // The manager is looked up again: the wait may have outlived a test reset.
    LmPoolMgr& self = Instance();
    if (LmObjPool* pool = self.FindPool(addrKey)) {
        // Another Get of this address finished loading first; its pool holds the template.
        LmResUtils::Release(prefab);
        co_return pool->Get();
    }
    auto pool = std::make_unique<LmObjPool>(std::move(prefab), poolSize);
    LmObjPool* raw = pool.get();
    self._poolDict.emplace(addrKey, std::move(pool));
    co_return raw->Get();
}

void LmPoolMgr::Return(const std::string& addrKey, Ref<Node> obj) {
    if (LmObjPool* pool = FindPool(addrKey)) {
        pool->Return(obj);
        return;
    }
    if (obj.IsAlive()) obj->Destroy();
}

void LmPoolMgr::Clear(const std::string& addrKey) {
    auto it = _poolDict.find(addrKey);
    if (it == _poolDict.end()) return;
    std::unique_ptr<LmObjPool> pool = std::move(it->second);
    _poolDict.erase(it);
    pool->Clear();
}

void LmPoolMgr::ClearAll() {
    std::map<std::string, std::unique_ptr<LmObjPool>> pools = std::move(_poolDict);
    _poolDict.clear();
    for (auto& [key, pool] : pools) pool->Clear();
}

LmPoolMgr::LmObjPool* LmPoolMgr::FindPool(const std::string& addrKey) const {
    auto it = _poolDict.find(addrKey);
    return it == _poolDict.end() ? nullptr : it->second.get();
}
