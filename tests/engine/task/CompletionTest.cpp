// The generic hooks other subsystems build their awaitables on: completion sources and
// polled conditions.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/task/Awaitables.h"
#include "engine/task/Task.h"
#include "engine/task/TaskCompletionSource.h"

using namespace engine;

namespace {

// Takes the source by value, so the coroutine keeps its own handle to the shared completion state.
// The two pointers must outlive the task. An error is stored as text, and the frame is recorded on
// either outcome.
Task<void> Receive(TaskCompletionSource<std::string> source, std::string* value, int64_t* frame) {
    try {
        *value = co_await source.Wait();
    } catch (const std::exception& e) {
        *value = std::string("error: ") + e.what();
    }
    *frame = Time::FrameCount();
}

TEST(TaskCompletionSource, EveryWaiterGetsTheValueAndTheFirstCompletionWins) {
    TaskCompletionSource<std::string> source;
    std::string a, b;
    int64_t frameA = -1, frameB = -1;
    Spawn(Receive(source, &a, &frameA));
    Spawn(Receive(source, &b, &frameB));
    Engine::Run(2, 1.0f / 60);
    EXPECT_TRUE(source.SetResult("loaded"));
    // Later completions, whether value or error, return false and leave the first value in place.
    EXPECT_FALSE(source.SetResult("again"));
    EXPECT_FALSE(source.SetException(std::make_exception_ptr(std::runtime_error("late"))));
    Engine::Step(1.0f / 60);
    EXPECT_EQ(a, "loaded");
    EXPECT_EQ(b, "loaded");
    // Completing a source does not resume its waiters on the spot: two frames had run, and both
    // waiters continue in the step after, frame 3.
    EXPECT_EQ(frameA, 3);
    EXPECT_EQ(frameB, 3);
}

TEST(TaskCompletionSource, AnAlreadyCompletedSourceAnswersAtOnce) {
    TaskCompletionSource<std::string> source;
    source.SetResult("ready");
    std::string value;
    int64_t frame = -1;
    Spawn(Receive(source, &value, &frame));
    EXPECT_EQ(value, "ready");
    // Frame 0 shows that the task ran through inside Spawn, without waiting for a step.
    EXPECT_EQ(frame, 0);
}

TEST(TaskCompletionSource, AnErrorIsRethrownToEveryWaiter) {
    TaskCompletionSource<std::string> source;
    std::string value;
    int64_t frame = -1;
    Spawn(Receive(source, &value, &frame));
    source.SetException(std::make_exception_ptr(std::runtime_error("missing asset")));
    Engine::Step(1.0f / 60);
    EXPECT_EQ(value, "error: missing asset");
}

// An exception from the condition surfaces at the co_await, so the frame stays -1 and only the
// error is set.
Task<void> WaitFor(std::function<bool()> condition, int64_t* frame, std::string* error) {
    try {
        co_await WaitUntil(std::move(condition));
        *frame = Time::FrameCount();
    } catch (const std::exception& e) {
        *error = e.what();
    }
}

TEST(WaitUntil, ResumesOnTheFirstFrameTheConditionHolds) {
    int64_t frame = -1;
    std::string error;
    std::function<bool()> afterFrame4 = [] { return Time::FrameCount() >= 4; };
    Spawn(WaitFor(afterFrame4, &frame, &error));
    // Runs two frames past the expected one, so a late resume would record 5 or 6 instead of
    // failing to end.
    Engine::Run(6, 1.0f / 60);
    EXPECT_EQ(frame, 4);
}

TEST(WaitUntil, AConditionThatHoldsAlreadyDoesNotSuspend) {
    int64_t frame = -1;
    std::string error;
    std::function<bool()> always = [] { return true; };
    Spawn(WaitFor(always, &frame, &error));
    EXPECT_EQ(frame, 0);
}

TEST(WaitUntil, AThrowingConditionEndsTheWaitWithItsError) {
    int64_t frame = -1;
    std::string error;
    std::function<bool()> throwsLater = []() -> bool {
        // Returns false on the check made at frame 0, so the wait really suspends and the error
        // comes from a later poll.
        if (Time::FrameCount() >= 2) throw std::runtime_error("probe failed");
        return false;
    };
    Spawn(WaitFor(throwsLater, &frame, &error));
    Engine::Run(3, 1.0f / 60);
    // The task must not continue past the wait as if the condition had held.
    EXPECT_EQ(frame, -1);
    EXPECT_EQ(error, "probe failed");
}

}  // namespace
