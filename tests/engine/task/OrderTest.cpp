// Which task resumes first when several waits end on one frame, and what waits a frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/task/Awaitables.h"
#include "engine/task/Task.h"
#include "engine/task/TaskCompletionSource.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

// The frame count is read when this is called, so a stamp taken after a co_await tells the frame
// on which the task resumed.
std::string Stamp(const std::string& name) { return name + "@" + std::to_string(Time::FrameCount()); }

// The name is taken by value so that it lives in the coroutine frame; a reference to the caller's
// temporary would dangle once the task suspends. The journal must outlive the task.
Task<void> DelayNamed(Journal* journal, std::string name, float seconds) {
    co_await Delay(seconds);
    journal->push_back(Stamp(name));
}

TEST(ResumeOrder, WaitsEndingOnOneFrameResumeInTheOrderTheyBegan) {
    Journal journal;
    Spawn(DelayNamed(&journal, "x", 0.05f));    // 50 ms: frame 3
    Spawn(DelayNamed(&journal, "y", 0.0334f));  // 33 ms: frame 2
    Spawn(DelayNamed(&journal, "z", 0.05f));    // frame 3, began after x
    Spawn(DelayNamed(&journal, "w", 0.0f));     // frame 1
    Engine::Run(4, 1.0f / 60);
    // At 60 steps a second, 0.05 s is three frames. 0.0334 s is slightly more than two (0.03333 s)
    // and is still expected on frame 2.
    EXPECT_EQ(journal, (Journal{"w@1", "y@2", "x@3", "z@3"}));
}

// The source is passed by value, and copies share one state: the tests signal their own copy and
// this one wakes.
Task<void> AwaitSource(Journal* journal, std::string name, TaskCompletionSource<> source) {
    co_await source.Wait();
    journal->push_back(Stamp(name));
}

TEST(ResumeOrder, AWaitSignalledOnAnEarlierFrameGoesBeforeOneEndingNow) {
    Journal journal;
    TaskCompletionSource<> source;
    Spawn(DelayNamed(&journal, "delay", 0.0334f));  // began first, ends on frame 2
    Spawn(AwaitSource(&journal, "signal", source));
    Engine::Step(1.0f / 60);
    source.SetResult();  // after frame 1's task phase: the wait ended on frame 1
    Engine::Step(1.0f / 60);
    // The frame on which a wait ended counts first, and the order of beginning only breaks ties.
    EXPECT_EQ(journal, (Journal{"signal@2", "delay@2"}));
}

Task<void> SignalAfterDelay(Journal* journal, TaskCompletionSource<> source) {
    // The zero delay moves SetResult into frame 1's task phase instead of running it inside Spawn.
    co_await Delay(0.0f);
    journal->push_back(Stamp("signaller"));
    source.SetResult();
}

TEST(ResumeOrder, WhatEndsWhileTasksRunResumesOnTheNextFrame) {
    Journal journal;
    TaskCompletionSource<> source;
    Spawn(AwaitSource(&journal, "waiter", source));
    Spawn(SignalAfterDelay(&journal, source));
    Engine::Run(3, 1.0f / 60);
    // The waiter began first, yet a wait ended during the phase is not picked up until frame 2.
    EXPECT_EQ(journal, (Journal{"signaller@1", "waiter@2"}));
}

TEST(ResumeOrder, ASignalBeforeTheTaskPhaseResumesInThatFramesPhase) {
    Journal journal;
    TaskCompletionSource<> source;
    Spawn(AwaitSource(&journal, "waiter", source));
    Engine::Step(1.0f / 60);
    source.SetResult();
    EXPECT_TRUE(journal.empty());  // never inside SetResult
    Engine::Step(1.0f / 60);
    EXPECT_EQ(journal, (Journal{"waiter@2"}));
}

}  // namespace
