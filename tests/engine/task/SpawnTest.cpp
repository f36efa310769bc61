// Fire-and-forget tasks: synchronous start, errors that end one task only, and Reset.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/task/Awaitables.h"
#include "engine/task/CancelSource.h"
#include "engine/task/Task.h"
#include "engine/task/TaskCompletionSource.h"
#include "engine/task/WhenAll.h"
#include "support/QuietLog.h"

using namespace engine;

namespace {

// Keeps errors provoked on purpose off standard error (they are still captured).
Task<void> Steps(std::vector<std::string>* log, std::string name, int failAt) {
    // The loop has no end condition. With failAt -1 the test i == failAt never holds, so the task
    // lives until it is destroyed.
    for (int i = 0;; ++i) {
        log->push_back(name + std::to_string(i));
        // The step is logged before the throw, so a task with failAt 2 still leaves "a2" behind.
        if (i == failAt) throw std::runtime_error(name + " broke");
        co_await NextFrame();
    }
}

TEST(Spawn, RunsAtOnceUpToTheFirstSuspension) {
    std::vector<std::string> log;
    Spawn(Steps(&log, "a", -1));
    EXPECT_EQ(log, (std::vector<std::string>{"a0"}));
    // The task is suspended at its first NextFrame, and a suspended task still counts as live.
    EXPECT_EQ(TaskScheduler::Instance().LiveTaskCount(), 1u);
}

TEST(Spawn, AnErrorEndsThatTaskAloneAndIsLoggedOnceWhileTheLoopGoesOn) {
    QuietLog quiet;
    std::vector<std::string> log;
    Spawn(Steps(&log, "a", 2));
    Spawn(Steps(&log, "b", -1));
    Engine::Run(4, 1.0f / 60);
    // Step 0 of both tasks runs inside Spawn, then each of the four frames adds one step. Task a
    // throws on frame 2 after logging a2, so b3 and b4 come alone.
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0", "a1", "b1", "a2", "b2", "b3", "b4"}));
    EXPECT_EQ(Log::CountContaining(std::string(TaskScheduler::UnobservedErrorPrefix) + "a broke"), 1);
    EXPECT_EQ(TaskScheduler::Instance().LiveTaskCount(), 1u);
    EXPECT_EQ(Log::Captured().back().Level, LogLevel::Error);
}

Task<void> WaitCancelled(CancelToken token) { co_await Delay(10.0f, false, token); }

// Cancelling counts as an ordinary end: the task is gone after the next step, long before its 10 s
// are up, and nothing reaches the log.
TEST(Spawn, CancellationEndsATaskQuietly) {
    CancelSource source;
    Spawn(WaitCancelled(source.Token()));
    source.Cancel();
    Engine::Step(1.0f / 60);
    EXPECT_EQ(TaskScheduler::Instance().LiveTaskCount(), 0u);
    EXPECT_TRUE(Log::Captured().empty());
}

// Counts frames destroyed: one lives in every task frame below.
struct Probe {
    // Points at a counter owned by the test, which must therefore outlive the frame holding the
    // probe.
    int* Destroyed;
    ~Probe() { ++*Destroyed; }
};

Task<void> Child(int* destroyed, bool* resumed, TaskCompletionSource<int> source) {
    // Declared before the wait, so the probe is already in the frame when the task is destroyed
    // while suspended.
    Probe probe{destroyed};
    co_await source.Wait();
    *resumed = true;
}

Task<void> Parent(int* destroyed, bool* resumed, TaskCompletionSource<int> source) {
    Probe probe{destroyed};
    // Both children wait on the same source, which makes two pending waits for one parent.
    co_await WhenAll(Child(destroyed, resumed, source), Child(destroyed, resumed, source));
    *resumed = true;
}

Task<void> Sleeper(int* destroyed, bool* resumed) {
    Probe probe{destroyed};
    co_await Delay(100.0f, true);
    *resumed = true;
}

TEST(Reset, DestroysEveryPendingFrameWithoutResumingIt) {
    int destroyed = 0;
    bool resumed = false;
    TaskCompletionSource<int> source;
    Spawn(Parent(&destroyed, &resumed, source));
    Spawn(Sleeper(&destroyed, &resumed));
    Engine::Run(2, 1.0f / 60);
    // Spawned tasks are counted here, Parent and Sleeper; the two children belong to Parent.
    ASSERT_EQ(TaskScheduler::Instance().LiveTaskCount(), 2u);
    // Two children on the source plus the Sleeper's delay. Parent's own wait for WhenAll is not
    // counted.
    ASSERT_EQ(TaskScheduler::Instance().PendingWaitCount(), 3u);

    TaskScheduler::Instance().Reset();
    // One probe each in Parent, its two children and Sleeper. Destroying Parent's frame must take
    // the children with it.
    EXPECT_EQ(destroyed, 4);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(TaskScheduler::Instance().LiveTaskCount(), 0u);
    EXPECT_EQ(TaskScheduler::Instance().PendingWaitCount(), 0u);

    // Completing a source whose waiters are gone, and new tasks, still work.
    source.SetResult(1);
    bool later = false;
    Spawn(Sleeper(&destroyed, &later));
    Engine::Step(1.0f / 60);
    EXPECT_FALSE(resumed);
    // The new Sleeper's delay is the one wait left; the completed source has not brought an old
    // waiter back.
    EXPECT_EQ(TaskScheduler::Instance().PendingWaitCount(), 1u);
    // Its probe points into this test's stack: destroy it before the test returns.
    TaskScheduler::Instance().Reset();
    // The four frames from the first Reset plus the later Sleeper.
    EXPECT_EQ(destroyed, 5);
    EXPECT_FALSE(later);
}

}  // namespace
