#pragma once
// The waits a task can await. Each ends on a frame boundary, in the task phase of the
// frame loop, and never on the frame it began in (a condition that already holds aside).
// A cancelled token ends the wait by throwing OperationCanceled: at once if it was
// cancelled before the await, else at the next task phase.
#include <cstdint>
#include <functional>

#include "engine/task/CancelToken.h"
#include "engine/task/WaitAwaiter.h"

namespace engine {

// Ends on the next frame, whatever the time scale.
WaitAwaiter NextFrame(CancelToken token = {});

// The per-frame rule: seconds become whole milliseconds (see DelayMilliseconds); starting
// with the frame after the wait began, each frame adds its delta (scaled, or unscaled with
// ignoreTimeScale) to an elapsed sum, and the wait ends on the frame where the sum reaches
// the delay. So Delay(0) ends next frame even at time scale 0, and a positive scaled delay
// does not progress while the time scale is 0. The sum is kept in double and counts as
// reached within 1 microsecond, so 1 s at 60 frames per second ends after exactly 60 frames.
WaitAwaiter Delay(float seconds, bool ignoreTimeScale = false, CancelToken token = {});

// Ends when condition() is true: checked once at the await (no suspension if it holds),
// then once per task phase from the next frame on. An exception from condition ends the
// wait with that exception. Keep a capturing lambda in a named local (see Task.h).
WaitAwaiter WaitUntil(std::function<bool()> condition, CancelToken token = {});

// Whole milliseconds of a delay, truncated toward zero. The product is taken in float, as
// the game's numbers are floats, so 0.29f is 290 ms (not 289.99999 ms truncated to 289).
// Negative and NaN delays count as 0; huge ones are capped (they never end in practice).
int64_t DelayMilliseconds(float seconds);

}  // namespace engine
