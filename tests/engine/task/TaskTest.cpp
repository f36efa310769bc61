// Task<T>: starting, values, errors reaching the awaiter, and flat resumption.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/task/Awaitables.h"
#include "engine/task/Task.h"
#include "support/QuietLog.h"

using namespace engine;

namespace {

// Keeps errors provoked on purpose off standard error (they are still captured).
Task<int> ValueAfterFrames(int frames, int value) {
    // With frames 0 the body reaches co_return without suspending, which gives the tests a child
    // that finishes at once.
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    co_return value;
}

// The message is held by value because the throw may come several frames after the caller's
// temporary string is gone.
Task<int> Failing(int frames, std::string message) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    throw std::runtime_error(message);
    co_return 0;
}

Task<void> SumOf(int* out, int64_t* frame) {
    int a = co_await ValueAfterFrames(0, 2);
    // The first child has already finished without suspending, so this wait starts on frame 0 and
    // its two frames end on frame 2.
    int b = co_await ValueAfterFrames(2, 40);
    *out = a + b;
    *frame = Time::FrameCount();
}

TEST(Task, AwaitedTasksReturnTheirValuesAndFinishedOnesCostNoFrame) {
    int sum = 0;
    int64_t frame = -1;
    Spawn(SumOf(&sum, &frame));
    Engine::Run(5, 1.0f / 60);
    EXPECT_EQ(sum, 42);
    EXPECT_EQ(frame, 2);  // the immediate child added no frame
}

Task<void> CatchChild(int frames, std::string* caught) {
    try {
        co_await Failing(frames, "bad " + std::to_string(frames));
    } catch (const std::runtime_error& e) {
        *caught = e.what();
    }
}

TEST(Task, AnErrorPropagatesToTheAwaiterBeforeAndAfterSuspending) {
    std::string now, later;
    Spawn(CatchChild(0, &now));
    Spawn(CatchChild(3, &later));
    // Checked before any frame has run: with frames 0 the child throws, and the awaiter catches
    // it, inside Spawn.
    EXPECT_EQ(now, "bad 0");
    Engine::Run(3, 1.0f / 60);
    EXPECT_EQ(later, "bad 3");
    // An error that an awaiter catches counts as observed and must not be logged as well.
    EXPECT_EQ(Log::CountContaining(TaskScheduler::UnobservedErrorPrefix), 0);
}

Task<void> Outer(int* stage) {
    *stage = 1;
    // There is no try block here, so the error thrown on frame 1 leaves this task too. As nothing
    // awaits a spawned task, the scheduler logs it.
    co_await Failing(1, "deep");
    *stage = 2;  // never reached
}

TEST(Task, AnUncaughtErrorTravelsUpEveryAwaiterToTheLog) {
    QuietLog quiet;
    int stage = 0;
    Spawn(Outer(&stage));
    Engine::Run(2, 1.0f / 60);
    EXPECT_EQ(stage, 1);
    EXPECT_EQ(Log::CountContaining(std::string(TaskScheduler::UnobservedErrorPrefix) + "deep"), 1);
}

Task<void> MarkRun(bool* ran) {
    *ran = true;
    co_return;
}

TEST(Task, ATaskRunsOnlyWhenAwaitedOrSpawned) {
    bool ran = false;
    {
        // Creating the task does not start its body. It goes out of scope unstarted after two
        // frames, and ran must still be false.
        Task<void> task = MarkRun(&ran);
        Engine::Run(2, 1.0f / 60);
    }
    EXPECT_FALSE(ran);
    Spawn(MarkRun(&ran));
    EXPECT_TRUE(ran);
}

Task<int> Immediate(int value) { co_return value; }

Task<void> LongLoop(int count, long* sum) {
    // Each awaited task finishes without suspending, so the whole loop runs inside Spawn, one
    // await after another.
    for (int i = 0; i < count; ++i) *sum += co_await Immediate(1);
}

// Every level awaits the one below before adding 1, so Recurse(3) gives 0, 1, 2, 3 on the way up.
// Both the descent and the return pass through all the levels, so starting a child and resuming
// its awaiter must each leave the native stack flat.
Task<int> Recurse(int depth) {
    if (depth == 0) co_return 0;
    int below = co_await Recurse(depth - 1);
    co_return below + 1;
}

Task<void> RecordDepth(int depth, int* out) { *out = co_await Recurse(depth); }

// Resuming through tail calls would need one native frame per await: these overflow the
// stack under the sanitizer build unless resumption is a flat loop.
TEST(Task, LongChainsOfImmediateAwaitsKeepTheStackFlat) {
    long sum = 0;
    Spawn(LongLoop(300000, &sum));
    EXPECT_EQ(sum, 300000);
    int depth = 0;
    Spawn(RecordDepth(100000, &depth));
    // No frame is stepped: all 100000 levels start and finish inside Spawn.
    EXPECT_EQ(depth, 100000);
}

}  // namespace
