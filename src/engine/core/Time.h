#pragma once
// The frame clock. The frame loop calls BeginFrame once per frame; everything else reads.
// Invariant: DeltaTime() == UnscaledDeltaTime() * TimeScale() as of the frame's start;
// a change of the time scale during a frame shows in the next frame's delta.
#include <cstdint>

namespace engine {

class Time {
public:
    static float DeltaTime() { return State()._delta; }
    static float UnscaledDeltaTime() { return State()._unscaledDelta; }
    static float TimeScale() { return State()._timeScale; }
    static void SetTimeScale(float scale) { State()._timeScale = scale < 0 ? 0 : scale; }
    static double TimeSinceStart() { return State()._time; }
    static double UnscaledTimeSinceStart() { return State()._unscaledTime; }
    // Frames begun so far; the first frame is number 1.
    static int64_t FrameCount() { return State()._frame; }

    static void BeginFrame(float unscaledDelta);
    static void Reset();

private:
    static Time& State();
    float _delta = 0, _unscaledDelta = 0, _timeScale = 1;
    double _time = 0, _unscaledTime = 0;
    int64_t _frame = 0;
};

inline Time& Time::State() {
    static Time state;
    return state;
}

inline void Time::BeginFrame(float unscaledDelta) {
    Time& s = State();
    s._unscaledDelta = unscaledDelta;
    s._delta = unscaledDelta * s._timeScale;
    s._unscaledTime += unscaledDelta;
    s._time += s._delta;
    ++s._frame;
}

inline void Time::Reset() { State() = Time{}; }

}  // namespace engine
