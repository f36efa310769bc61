#pragma once
// The string-keyed event bus. Components register handlers for named events when enabled
// (or started) and drop all of theirs at once with TargetOff(this) when disabled (or
// destroyed); any code emits an event with an argument array. Main thread only.
//
//     LmEventMgr::Instance().On("UpdateExp", LmBind(this, &PageFight::OnUpdateExp), this);
//     LmEventMgr::Instance().Emit("UpdateExp");
//     LmEventMgr::Instance().TargetOff(this);
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/events/LmEventArgs.h"
#include "framework/events/LmSingleton.h"

class LmEventMgr : public LmSingleton<LmEventMgr> {
public:
    // Appends (cb, thisArg) to the listeners of type, unless an equal handler of the same
    // owner (by identity) is there already.
    void On(const std::string& type, LmEventHandler cb, const void* thisArg);
    // Calls every listener of type in registration order with args itself. Handlers run
    // inside Emit; an exception from one leaves Emit and skips the rest. Nothing happens
    // when type has no listeners.
    void Emit(const std::string& type, LmEventArgs& args);
    void Emit(const std::string& type, LmEventArgs&& args = {}) { Emit(type, args); }
    // Removes every listener owned by target from every event; events left without
    // listeners disappear.
    void TargetOff(const void* target);

    bool HasEvent(const std::string& type) const { return _eventDict.count(type) != 0; }
    size_t ListenerCount(const std::string& type) const;

private:
    struct Listener {
        LmEventHandler Handler;
        const void* Owner;
    };
    struct ListenerList {
        std::vector<Listener> Items;
        int Emitting = 0;  // nested Emit calls walking Items right now
    };

    bool _hasEventListener(const std::string& type, const LmEventHandler& cb, const void* target) const;

    // Lists are never erased while being emitted, so Emit can hold on to its list; an
    // emptied list is erased when its last Emit returns.
    std::unordered_map<std::string, ListenerList> _eventDict;
};
