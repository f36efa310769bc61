// All-of: start order, completion frame, values and errors.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/task/Awaitables.h"
#include "engine/task/Task.h"
#include "engine/task/WhenAll.h"

using namespace engine;

namespace {

// The start entry shows when the body began, which is when WhenAll starts it and not when the task
// is created.
Task<int> After(std::vector<std::string>* log, int frames, int value) {
    log->push_back("start " + std::to_string(value));
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    log->push_back("end " + std::to_string(value));
    co_return value;
}

Task<void> Gather(std::vector<std::string>* log, std::vector<int>* values, int64_t* frame) {
    std::vector<Task<int>> tasks;
    // The frame counts 1, 3 and 0 make the tasks finish in the order 30, 10, 20, unlike their
    // order in the list.
    tasks.push_back(After(log, 1, 10));
    tasks.push_back(After(log, 3, 20));
    tasks.push_back(After(log, 0, 30));
    *values = co_await WhenAll(std::move(tasks));
    *frame = Time::FrameCount();
}

TEST(WhenAll, StartsInOrderAndFinishesWithTheLastTask) {
    std::vector<std::string> log;
    std::vector<int> values;
    int64_t frame = -1;
    Spawn(Gather(&log, &values, &frame));
    // The third task needs no frame, so it ends during the start pass, before Spawn returns.
    EXPECT_EQ(log, (std::vector<std::string>{"start 10", "start 20", "start 30", "end 30"}));
    Engine::Run(2, 1.0f / 60);
    // After two frames the task with value 20 still needs a third, so Gather has not resumed.
    EXPECT_EQ(frame, -1);
    Engine::Step(1.0f / 60);
    EXPECT_EQ(frame, 3);
    // Results follow the list order, not the order of finishing.
    EXPECT_EQ(values, (std::vector<int>{10, 20, 30}));
}

Task<void> GatherNone(bool* done) {
    co_await WhenAll(std::vector<Task<void>>{});
    *done = true;
}

// With no task to wait for, the await must not suspend, so done is set before Spawn returns.
TEST(WhenAll, AnEmptyListFinishesAtOnce) {
    bool done = false;
    Spawn(GatherNone(&done));
    EXPECT_TRUE(done);
}

Task<void> FailAfter(int frames, std::string message, int* finished) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    // Counted before the throw, so failing tasks are included and a total of 3 proves that none
    // was abandoned.
    ++*finished;
    if (!message.empty()) throw std::runtime_error(message);
}

Task<void> GatherFailing(int* finished, std::string* error, int64_t* frame) {
    try {
        // The second fails first in time; the first in order wins.
        co_await WhenAll(FailAfter(2, "first", finished), FailAfter(1, "second", finished),
                         FailAfter(4, "", finished));
    } catch (const std::exception& e) {
        *error = e.what();
        *frame = Time::FrameCount();
    }
}

TEST(WhenAll, AnErrorWaitsForTheOthersThenTheFirstInOrderIsRethrown) {
    int finished = 0;
    std::string error;
    int64_t frame = -1;
    Spawn(GatherFailing(&finished, &error, &frame));
    Engine::Run(6, 1.0f / 60);
    EXPECT_EQ(finished, 3);
    EXPECT_EQ(error, "first");
    // The errors come on frames 1 and 2, but the rethrow waits for the third task, which ends on
    // frame 4.
    EXPECT_EQ(frame, 4);
}

}  // namespace
