/*
 * Keeps tweens in reusable slots, ticks the top-level ones each frame and frees the dead ones once
 * no callback can be running. A killed tween reports its index through QueueFree; Sweep later
 * empties the slot, bumps its generation and returns it to the free list. _updateDepth is raised
 * around Update's walk and around Kill, and while it is above zero Sweep does nothing and Reset
 * only marks tweens dead.
 */
#include "engine/tween/TweenManager.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenCore.h"

namespace engine {
namespace {

// Runs inside Update's catch handlers, so it must not throw: an escaping exception would end the
// walk with _updateDepth still raised, and nothing would be swept again.
void KillFailed(TweenCore* core, const char* what) {
    Log::Error(std::string("Tween failed and was killed: ") + what);
    try {
        core->Kill(false);
    } catch (...) {
        // Its OnKill threw as well: the tween is dead either way.
        core->Killed = true;
    }
}

}  // namespace

TweenManager& TweenManager::Instance() {
    static TweenManager manager;
    return manager;
}

Tween TweenManager::Add(std::unique_ptr<TweenCore> core) {
    uint32_t index;
    if (!_freeList.empty()) {
        index = _freeList.back();
        _freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(_slots.size());
        _slots.push_back({});
    }
    Slot& slot = _slots[index];
    core->Index = index;
    // A reused slot keeps the generation Release gave it, so a handle from its previous tween does
    // not match this one.
    core->Generation = slot.Generation;
    slot.Core = std::move(core);
    _topLevel.push_back(index);
    return Tween(index, slot.Generation);
}

TweenCore* TweenManager::Resolve(uint32_t index, uint32_t generation) const {
    if (generation == 0 || index >= _slots.size()) return nullptr;
    const Slot& slot = _slots[index];
    if (slot.Generation != generation || !slot.Core || slot.Core->Killed) return nullptr;
    return slot.Core.get();
}

void TweenManager::QueueFree(uint32_t index) { _toFree.push_back(index); }

void TweenManager::Kill(TweenCore* core, bool complete) {
    // Callbacks run here; nothing may be released until they return.
    ++_updateDepth;
    try {
        core->Kill(complete);
    } catch (...) {
        // Without this a throwing callback would leave the depth raised and block every later
        // sweep.
        --_updateDepth;
        throw;
    }
    --_updateDepth;
}

void TweenManager::Update() {
    const double scaled = Time::DeltaTime();
    const double unscaled = Time::UnscaledDeltaTime();
    ++_updateDepth;
    _walking = true;
    const size_t count = _topLevel.size();
    for (size_t i = 0; i < count; ++i) {
        // Looked up afresh by index, since a callback may add tweens and make both vectors
        // reallocate. The core itself stays put on the heap.
        TweenCore* core = _slots[_topLevel[i]].Core.get();
        if (!core || core->Killed || core->IsNested()) continue;
        try {
            core->Tick(core->Unscaled ? unscaled : scaled);
        } catch (const std::exception& e) {
            KillFailed(core, e.what());
        } catch (...) {
            KillFailed(core, "unknown exception");
        }
    }
    _walking = false;
    // Must come before Sweep, which returns early while the depth is above zero.
    --_updateDepth;
    Sweep();
}

void TweenManager::Release(uint32_t index) {
    Slot& slot = _slots[index];
    // An empty slot is left alone, so its index cannot enter the free list twice.
    if (!slot.Core) return;
    slot.Core.reset();
    // Generation 0 means no tween to Resolve, so a counter that wraps skips to 1.
    if (++slot.Generation == 0) slot.Generation = 1;
    _freeList.push_back(index);
}

void TweenManager::Sweep() {
    if (_updateDepth > 0) return;
    std::vector<uint32_t> dead;
    // Swapped out first, so an index queued while a tween is being destroyed waits for the next
    // sweep instead of changing the list being walked.
    dead.swap(_toFree);
    for (uint32_t index : dead) Release(index);
    std::erase_if(_topLevel, [this](uint32_t index) {
        const TweenCore* core = _slots[index].Core.get();
        return !core || core->Killed || core->IsNested();
    });
}

void TweenManager::Reset() {
    if (_updateDepth > 0) {
        // Called from inside a callback: everything dies now, memory goes at the sweep.
        for (Slot& slot : _slots)
            if (slot.Core && !slot.Core->Killed) {
                // Set directly rather than through Kill, so no OnKill fires. A tween in the middle
                // of an advance sees the flag and stops.
                slot.Core->Killed = true;
                _toFree.push_back(slot.Core->Index);
            }
        return;
    }
    for (uint32_t index = 0; index < _slots.size(); ++index) Release(index);
    _toFree.clear();
    _topLevel.clear();
}

// _topLevel cannot shrink during the loop, because Sweep and Reset leave it alone while Kill is
// running callbacks. A tween that an earlier callback already killed is skipped and not counted.
template <class Match>
int TweenManager::KillWhere(Match match, bool complete) {
    int killed = 0;
    // By index: OnKill callbacks may add tweens (they are not looked at).
    const size_t count = _topLevel.size();
    for (size_t i = 0; i < count; ++i) {
        TweenCore* core = _slots[_topLevel[i]].Core.get();
        if (!core || core->Killed || core->IsNested() || !match(*core)) continue;
        Kill(core, complete);
        ++killed;
    }
    return killed;
}

int TweenManager::KillTarget(const Object* target, bool complete) {
    return target ? KillTarget(target->Id(), complete) : 0;
}

int TweenManager::KillTarget(ObjectId target, bool complete) {
    // Generation 0 stands for no target; letting it through could match tweens that were never
    // given one.
    if (target.Generation == 0) return 0;
    return KillWhere([target](const TweenCore& c) { return c.Target == target; }, complete);
}

int TweenManager::KillId(const std::string& id, bool complete) {
    // Id is empty unless set, so an empty id would match every unnamed tween.
    if (id.empty()) return 0;
    return KillWhere([&id](const TweenCore& c) { return c.Id == id; }, complete);
}

int TweenManager::KillAll(bool complete) {
    return KillWhere([](const TweenCore&) { return true; }, complete);
}

bool TweenManager::IsTweening(const Object* target) const {
    if (!target) return false;
    for (uint32_t index : _topLevel) {
        const TweenCore* core = _slots[index].Core.get();
        if (core && !core->Killed && !core->IsNested() && core->Target == target->Id()) return true;
    }
    return false;
}

size_t TweenManager::LiveCount() const {
    size_t live = 0;
    for (const Slot& slot : _slots)
        if (slot.Core && !slot.Core->Killed) ++live;
    return live;
}

}  // namespace engine
