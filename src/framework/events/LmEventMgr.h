#pragma once
// The string-keyed event bus. Components register handlers for named events when enabled
// (or started) and drop all of theirs at once with TargetOff(this) when disabled (or
// destroyed); any code emits an event with an argument array. Main thread only.
//
//     LmEventMgr::Instance().On("UpdateExp", LmBind(this, &PageFight::OnUpdateExp), this);
//     LmEventMgr::Instance().Emit("UpdateExp");
//     LmEventMgr::Instance().TargetOff(this);
//
// Owners are weak keys (engine::WeakKey): the listeners of an engine object or a Lifetime
// that forgot its TargetOff are never called once it is destroyed (they are dropped on a
// later change of their event), and an owner built at the same address later is another
// owner.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/WeakKey.h"
#include "framework/events/LmEventArgs.h"
#include "framework/events/LmSingleton.h"

class LmEventMgr : public LmSingleton<LmEventMgr> {
public:
    // Appends (cb, thisArg) to the listeners of type, unless an equal handler of the same
    // owner (by identity) is there already.
    void On(const std::string& type, LmEventHandler cb, engine::WeakKey thisArg);
    // Calls every listener of type in registration order with args itself, skipping those
    // whose owner is gone. Handlers run inside Emit; an exception from one leaves Emit and skips the rest. Nothing happens
    // when type has no listeners.
    void Emit(const std::string& type, LmEventArgs& args);
    void Emit(const std::string& type, LmEventArgs&& args = {}) { Emit(type, args); }
    // Removes every listener owned by target (and every one whose owner is gone) from
    // every event; events left without listeners disappear.
    void TargetOff(engine::WeakKey target);

    // Whether type has a listener whose owner lives.
    bool HasEvent(const std::string& type) const { return ListenerCount(type) != 0; }
    // The listeners of type whose owners live.
    size_t ListenerCount(const std::string& type) const;

private:
    struct Listener {
        LmEventHandler Handler;
        engine::WeakKey Owner;
    };
    struct ListenerList {
        std::vector<Listener> Items;
        int Emitting = 0;  // nested Emit calls walking Items right now
    };

    bool _hasEventListener(const std::string& type, const LmEventHandler& cb, const engine::WeakKey& target) const;
    // Drops the listeners of gone owners from a list that no Emit is walking.
    static void _dropGone(ListenerList& list);

    // Lists are never erased while being emitted, so Emit can hold on to its list; an
    // emptied list is erased when its last Emit returns.
    std::unordered_map<std::string, ListenerList> _eventDict;
};
