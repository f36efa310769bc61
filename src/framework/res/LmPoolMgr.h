#pragma once
// Object pools of template instances, one per template address, for what a fight spawns
// and removes all the time (bullets, monsters, pickups, damage numbers, effects). A
// returned node is only deactivated and queued; Get reactivates it without any load.
//
// Ownership: idle nodes stay wherever they were when returned (callers reparent what
// they get); a pool holds one load of its template until it is cleared. Nodes out of a
// pool when it is cleared are left alone and destroyed when they come back.
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "engine/task/Task.h"
#include "framework/events/LmSingleton.h"

class LmPoolMgr : public LmSingleton<LmPoolMgr> {
public:
    class LmObjPool {
    public:
        // maxCount <= 0: no limit. The pool takes over one LmResUtils load of prefab.
        LmObjPool(std::shared_ptr<const engine::Template> prefab, int maxCount);

        // The oldest idle node still alive (activated), else a new copy at the scene root,
        // else nothing when the limit is reached.
        engine::Ref<engine::Node> Get();
        // Deactivates and queues a live node; a destroyed one only lowers the count.
        void Return(engine::Ref<engine::Node> obj);
        // Destroys the idle nodes, forgets the count and releases the template.
        void Clear();

        int CurCount() const { return _curCount; }
        int MaxCount() const { return _maxCount; }
        int IdleCount() const { return static_cast<int>(_queue.size()); }

    private:
        std::shared_ptr<const engine::Template> _prefab;
        std::deque<engine::Ref<engine::Node>> _queue;  // idle, deactivated, oldest first
        int _maxCount;
        int _curCount = 0;  // created, less those found destroyed
    };

    // A node from the pool of addrKey, made on first use with limit poolSize; nothing when
    // the template does not load or the pool is at its limit. Immediate (no frame passes)
    // once the pool exists.
    static engine::Task<engine::Ref<engine::Node>> Get(std::string addrKey, int poolSize);
    // Back to its pool; destroyed when the pool is gone.
    void Return(const std::string& addrKey, engine::Ref<engine::Node> obj);
    void Clear(const std::string& addrKey);
    void ClearAll();

    // nullptr when there is no pool for addrKey.
    LmObjPool* FindPool(const std::string& addrKey) const;

private:
    std::map<std::string, std::unique_ptr<LmObjPool>> _poolDict;
};
