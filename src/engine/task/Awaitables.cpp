/*
 * Builds the requests behind the waits: each wait function sets a kind, its token and what that
 * kind needs, then moves the request into a WaitAwaiter.
 */
#include "engine/task/Awaitables.h"

#include <cmath>

namespace engine {

WaitAwaiter NextFrame(CancelToken token) {
    TaskScheduler::WaitRequest request;
    request.Kind = TaskScheduler::WaitKind::NextFrame;
    request.Token = std::move(token);
    return WaitAwaiter(std::move(request));
}

WaitAwaiter Delay(float seconds, bool ignoreTimeScale, CancelToken token) {
    TaskScheduler::WaitRequest request;
    request.Kind = TaskScheduler::WaitKind::Delay;
    request.Milliseconds = DelayMilliseconds(seconds);
    request.Unscaled = ignoreTimeScale;
    request.Token = std::move(token);
    return WaitAwaiter(std::move(request));
}

WaitAwaiter WaitUntil(std::function<bool()> condition, CancelToken token) {
    TaskScheduler::WaitRequest request;
    request.Kind = TaskScheduler::WaitKind::Condition;
    request.Condition = std::move(condition);
    request.Token = std::move(token);
    return WaitAwaiter(std::move(request));
}

int64_t DelayMilliseconds(float seconds) {
    // Negated so that NaN, which fails every ordered comparison, also returns 0.
    if (!(seconds > 0)) return 0;
    const float ms = seconds * 1000.0f;
    constexpr float cap = 1e15f;  // about 30,000 years
    // The cap must come before the cast, since converting a float outside int64_t's range is
    // undefined; infinity ends here too.
    if (!(ms < cap)) return static_cast<int64_t>(cap);
    return static_cast<int64_t>(ms);
}

}  // namespace engine
