#include "framework/events/LmTimerExt.h"

#include <utility>
#include <vector>

#include "engine/core/TestReset.h"
#include "engine/task/Awaitables.h"
#include "engine/task/Task.h"

size_t LmTimerExt::TimerKeyHash::operator()(const TimerKey& key) const {
    return key.Owner.Hash() * 31 + key.Callback.Hash();
}

LmTimerExt::TimerMap& LmTimerExt::TimerDict() {
    static TimerMap timers;
    static bool resetRegistered = false;
    if (!resetRegistered) {
        resetRegistered = true;
        // The scheduler's own reset destroys the timers' frames; here only the map goes.
        engine::TestReset::Register([] { timers.clear(); });
    }
    return timers;
}

engine::CancelSource LmTimerExt::Restart(engine::WeakKey owner, const LmTimerCallback& cb) {
    Unschedule(owner, cb);
    engine::CancelSource source;
    TimerDict().emplace(TimerKey{owner, cb}, source);
    return source;
}

void LmTimerExt::ForgetOwn(const TimerKey& key, const engine::CancelToken& token) {
    // A callback may have replaced its own timer; the last step of the old one must not
    // stop the new one.
    TimerMap& timers = TimerDict();
    auto it = timers.find(key);
    if (it != timers.end() && it->second.Token().SameSource(token)) timers.erase(it);
}

void LmTimerExt::Schedule(engine::WeakKey thisArg, LmTimerCallback cb, float interval, int repeat, float delay,
                          bool ignoreTimeScale) {
    engine::CancelSource source = Restart(thisArg, cb);
    engine::Spawn(RunRepeating(TimerKey{thisArg, std::move(cb)}, interval, repeat, delay, ignoreTimeScale,
                               source.Token()));
}

void LmTimerExt::ScheduleOnce(engine::WeakKey thisArg, LmTimerCallback cb, float delay, bool ignoreTimeScale) {
    engine::CancelSource source = Restart(thisArg, cb);
    engine::Spawn(RunOnce(TimerKey{thisArg, std::move(cb)}, delay, ignoreTimeScale, source.Token()));
}

// A cancelled wait throws OperationCanceled out of these tasks: the timer ends at once,
// with no further call and without its final forget, and the spawn boundary stays quiet.
// An exception from the callback ends the task too and is logged as unobserved; the
// pair's entry stays, as nothing forgets it. A timer whose owner is gone ends before its
// next call and forgets its pair.
engine::Task<void> LmTimerExt::RunRepeating(TimerKey key, float interval, int repeat, float delay, bool unscaled,
                                            engine::CancelToken token) {
    if (delay > 0) co_await engine::Delay(delay, unscaled, token);
    int count = 0;
    while (!token.IsCancellationRequested() && key.Owner.IsAlive()) {
        key.Callback();
        ++count;
        if (repeat >= 0 && count > repeat) break;
        co_await engine::Delay(interval, unscaled, token);
    }
    ForgetOwn(key, token);
}

engine::Task<void> LmTimerExt::RunOnce(TimerKey key, float delay, bool unscaled, engine::CancelToken token) {
    co_await engine::Delay(delay, unscaled, token);
    if (!token.IsCancellationRequested() && key.Owner.IsAlive()) key.Callback();
    ForgetOwn(key, token);
}

void LmTimerExt::Unschedule(engine::WeakKey target, const LmTimerCallback& cb) {
    TimerMap& timers = TimerDict();
    auto it = timers.find(TimerKey{target, cb});
    if (it == timers.end()) return;
    it->second.Cancel();
    timers.erase(it);
}

void LmTimerExt::UnscheduleAllCallbacks(engine::WeakKey target) {
    TimerMap& timers = TimerDict();
    std::vector<TimerKey> stopped;
    for (auto& [key, source] : timers) {
        if (key.Owner != target) continue;
        source.Cancel();
        stopped.push_back(key);
    }
    for (const TimerKey& key : stopped) timers.erase(key);
}

bool LmTimerExt::IsScheduled(engine::WeakKey target, const LmTimerCallback& cb) {
    return TimerDict().count(TimerKey{target, cb}) != 0;
}
