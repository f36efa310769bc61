#pragma once
// Owns every tween and advances the top-level ones once per frame.
//
// Invariants:
// - A tween's memory lives in a slot until it is both dead and swept; sweeping happens
//   only at the end of Update (or in Reset), never while a tween callback may be running,
//   so a callback can kill anything, itself included. Tweens killed between frames are
//   released at the end of the next Update.
// - A slot's generation changes when it is swept, so old handles never reach a new tween.
// - Update walks the top-level list as it was when the phase began: tweens created during
//   the phase (by callbacks) start advancing next frame.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenManager {
public:
    static TweenManager& Instance();

    // Frame loop, once per frame after task continuations: advances every live top-level
    // tween by the frame's scaled or unscaled delta. A tween whose callback or setter
    // throws is killed (without completing) and the error logged; the others go on.
    void Update();
    // Drops every tween at once without any callback; handles read as dead (tests).
    void Reset();

    // Kill the top-level tweens with this target or id; return how many were killed.
    // Nested tweens are left to their sequences.
    int KillTarget(const Object* target, bool complete = false);
    int KillTarget(ObjectId target, bool complete = false);
    int KillId(const std::string& id, bool complete = false);
    int KillAll(bool complete = false);
    // A live top-level tween has this target.
    bool IsTweening(const Object* target) const;
    // Live tweens, nested ones included.
    size_t LiveCount() const;
    // Inside Update's walk: a tween added now first moves next frame.
    bool IsUpdating() const { return _walking; }

    // ---- for the tween classes
    Tween Add(std::unique_ptr<TweenCore> core);
    TweenCore* Resolve(uint32_t index, uint32_t generation) const;
    void QueueFree(uint32_t index);
    // Kills core, holding off any release until its callbacks have returned.
    void Kill(TweenCore* core, bool complete);

private:
    struct Slot {
        std::unique_ptr<TweenCore> Core;
        uint32_t Generation = 1;
    };
    TweenManager() = default;
    template <class Match>
    int KillWhere(Match match, bool complete);
    void Sweep();
    void Release(uint32_t index);

    std::vector<Slot> _slots;
    std::vector<uint32_t> _freeList;
    std::vector<uint32_t> _topLevel;  // may hold dead or nested entries until swept
    std::vector<uint32_t> _toFree;
    int _updateDepth = 0;
    bool _walking = false;
};

}  // namespace engine
