#include "framework/events/LmEventMgr.h"

#include <algorithm>

void LmEventMgr::On(const std::string& type, LmEventHandler cb, engine::WeakKey thisArg) {
    if (_hasEventListener(type, cb, thisArg)) return;
    ListenerList& list = _eventDict[type];
    _dropGone(list);
    list.Items.push_back({std::move(cb), thisArg});
}

void LmEventMgr::_dropGone(ListenerList& list) {
    if (list.Emitting != 0) return;
    std::erase_if(list.Items, [](const Listener& l) { return !l.Owner.IsAlive(); });
}

bool LmEventMgr::_hasEventListener(const std::string& type, const LmEventHandler& cb,
                                   const engine::WeakKey& target) const {
    auto it = _eventDict.find(type);
    if (it == _eventDict.end()) return false;
    return std::any_of(it->second.Items.begin(), it->second.Items.end(),
                       [&](const Listener& l) { return l.Owner == target && l.Handler == cb; });
}

void LmEventMgr::Emit(const std::string& type, LmEventArgs& args) {
    auto it = _eventDict.find(type);
    if (it == _eventDict.end()) return;
    ListenerList& list = it->second;
    // Handlers must not change the list they are called from. If one does anyway, the
    // walk stays in bounds: it goes on by index over the live list (entries added are
    // called, entries removed may shift the rest past the walk), and each handler is
    // called from a copy, so removing it mid-call is harmless.
    struct EmitScope {
        LmEventMgr& Mgr;
        const std::string& Type;
        ListenerList& List;
        ~EmitScope() {
            if (--List.Emitting != 0) return;
            _dropGone(List);
            if (!List.Items.empty()) return;
            auto found = Mgr._eventDict.find(Type);
            if (found != Mgr._eventDict.end()) Mgr._eventDict.erase(found);
        }
    } scope{*this, type, list};
    ++list.Emitting;
    for (size_t i = 0; i < list.Items.size(); ++i) {
        if (!list.Items[i].Owner.IsAlive()) continue;
        LmEventHandler handler = list.Items[i].Handler;
        handler(args);
    }
}

void LmEventMgr::TargetOff(engine::WeakKey target) {
    for (auto it = _eventDict.begin(); it != _eventDict.end();) {
        std::vector<Listener>& items = it->second.Items;
        std::erase_if(items, [&](const Listener& l) { return l.Owner == target; });
        _dropGone(it->second);
        // A list being walked by Emit stays; that Emit drops it once empty.
        if (items.empty() && it->second.Emitting == 0)
            it = _eventDict.erase(it);
        else
            ++it;
    }
}

size_t LmEventMgr::ListenerCount(const std::string& type) const {
    auto it = _eventDict.find(type);
    if (it == _eventDict.end()) return 0;
    const std::vector<Listener>& items = it->second.Items;
    return static_cast<size_t>(
        std::count_if(items.begin(), items.end(), [](const Listener& l) { return l.Owner.IsAlive(); }));
}
