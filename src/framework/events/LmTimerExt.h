#pragma once
// Timers keyed by (owner, callback): run a callback after a delay, once or repeatedly, in
// scaled or unscaled time, and stop it later by the same pair or all of one owner at once.
// Owners compare by identity; callbacks as delegates (see LmDelegate), so a freshly made
// LmBind(this, &X::Tick) finds the timer started with an earlier one. Main thread only.
//
// Owners are weak keys (engine::WeakKey): a timer whose owner (an engine object or a
// Lifetime) is destroyed without stopping it makes no further call and ends at its next
// wake-up, and an owner built at the same address later has no timers but its own.
//
// Each timer is a fire-and-forget task whose waits follow the engine's per-frame rule
// (engine::Delay). Callbacks run in the frame loop's task phase, in the order their
// waits end; a Schedule with no delay makes its first call inside Schedule itself.
#include <cstddef>
#include <unordered_map>

#include "engine/task/CancelSource.h"
#include "engine/task/TaskFwd.h"
#include "engine/core/WeakKey.h"
#include "framework/events/LmDelegate.h"

using LmTimerCallback = LmDelegate<void()>;

class LmTimerExt {
public:
    LmTimerExt() = delete;

    // Calls cb after delay (at once, inside this call, when delay <= 0), then every
    // interval: repeat + 1 calls in all, forever when repeat < 0. Replaces any timer of
    // the pair; the pair is forgotten after the last call.
    static void Schedule(engine::WeakKey thisArg, LmTimerCallback cb, float interval, int repeat, float delay,
                         bool ignoreTimeScale = false);
    // Calls cb once after delay; a delay of 0 fires on the next frame, never inside this call.
    static void ScheduleOnce(engine::WeakKey thisArg, LmTimerCallback cb, float delay, bool ignoreTimeScale = false);
    // Stops and forgets the pair's timer; nothing when there is none.
    static void Unschedule(engine::WeakKey target, const LmTimerCallback& cb);
    // Stops and forgets every timer of target.
    static void UnscheduleAllCallbacks(engine::WeakKey target);
    // Whether a timer of the pair is registered. A timer whose callback threw stays
    // registered (its task has ended) until the pair is stopped or scheduled anew.
    static bool IsScheduled(engine::WeakKey target, const LmTimerCallback& cb);

private:
    struct TimerKey {
        engine::WeakKey Owner;
        LmTimerCallback Callback;
        bool operator==(const TimerKey& other) const { return Owner == other.Owner && Callback == other.Callback; }
    };
    struct TimerKeyHash {
        size_t operator()(const TimerKey& key) const;
    };
    using TimerMap = std::unordered_map<TimerKey, engine::CancelSource, TimerKeyHash>;

    // The running timers, by pair. The engine's test reset empties it.
    static TimerMap& TimerDict();
    // Records a fresh source for the pair (after stopping the old timer) and returns it.
    static engine::CancelSource Restart(engine::WeakKey owner, const LmTimerCallback& cb);
    // Forgets the pair only if its entry is still this timer's (token), not a newer one.
    static void ForgetOwn(const TimerKey& key, const engine::CancelToken& token);
    static engine::Task<void> RunRepeating(TimerKey key, float interval, int repeat, float delay, bool unscaled,
                                           engine::CancelToken token);
    static engine::Task<void> RunOnce(TimerKey key, float delay, bool unscaled, engine::CancelToken token);
};
