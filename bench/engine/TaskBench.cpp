// The task phase's cost per frame. Each iteration is one frame: the clock advances by
// 1/60 s and the scheduler runs its phase (the rest of the frame loop is left out).
//
//   TaskPhase/PendingDelays/N:   N scaled delays that never end in the run (a long wait),
//                                so every frame only advances them: the steady cost of
//                                waiting timers and cooldowns
//   TaskPhase/RepeatingDelays/N: N tasks looping on 0.1 s delays, so about a sixth of them
//                                resume every frame and begin a new wait
//   TaskPhase/Empty:             the fixed cost of a phase with nothing waiting
// "per_wait" is the frame's time divided by N, in seconds (2.5n = 2.5 ns).
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/task/Awaitables.h"
#include "engine/task/Task.h"

using namespace engine;

namespace {

Task<void> LongWait() { co_await Delay(1e6f); }

Task<void> RepeatForever(float seconds) {
    for (;;) co_await Delay(seconds);
}

void RunFrames(benchmark::State& state, int waits) {
    for (auto _ : state) {
        Time::BeginFrame(1.0f / 60);
        TaskScheduler::Instance().RunFrame();
    }
    state.counters["pending"] = static_cast<double>(TaskScheduler::Instance().PendingWaitCount());
    if (waits > 0)
        state.counters["per_wait"] = benchmark::Counter(
            static_cast<double>(waits), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Engine::ResetForTests();
}

void BM_PendingDelays(benchmark::State& state) {
    Engine::ResetForTests();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) Spawn(LongWait());
    RunFrames(state, n);
}

void BM_RepeatingDelays(benchmark::State& state) {
    Engine::ResetForTests();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) Spawn(RepeatForever(0.1f));
    RunFrames(state, n);
}

void BM_Empty(benchmark::State& state) {
    Engine::ResetForTests();
    RunFrames(state, 0);
}

BENCHMARK(BM_PendingDelays)->Name("TaskPhase/PendingDelays")->Arg(1000)->Arg(10000);
BENCHMARK(BM_RepeatingDelays)->Name("TaskPhase/RepeatingDelays")->Arg(10000);
BENCHMARK(BM_Empty)->Name("TaskPhase/Empty");

}  // namespace
