// The per-frame rule of Delay and NextFrame: which frame a wait ends on.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/task/Awaitables.h"
#include "engine/task/Task.h"

using namespace engine;

namespace {

// Writes through a raw pointer when the wait ends, so the target must still exist then.
Task<void> DelayThenRecord(float seconds, bool unscaled, int64_t* endFrame) {
    co_await Delay(seconds, unscaled);
    *endFrame = Time::FrameCount();
}

// Starts the wait before frame 1 and steps until it ends: the frame it ended on.
int64_t EndFrameOf(float seconds, float frameTime, bool unscaled = false, int maxFrames = 2000) {
    int64_t end = -1;
    Spawn(DelayThenRecord(seconds, unscaled, &end));
    // The -1 doubles as the running condition; it is also the result when the wait has not ended
    // after maxFrames steps.
    for (int i = 0; i < maxFrames && end < 0; ++i) Engine::Step(frameTime);
    return end;
}

// Name becomes part of the generated test name, so GoogleTest needs it unique and free of spaces
// and punctuation.
struct DelayCase {
    const char* Name;
    float FrameTime;
    float Seconds;
    int64_t Frames;
};

class DelayRule : public testing::TestWithParam<DelayCase> {};

TEST_P(DelayRule, EndsOnTheFrameWhereTheSumReachesTheDelay) {
    const DelayCase& c = GetParam();
    // The wait starts before frame 1, so the end frame equals the number of frames waited. Half a
    // second at 9 frames a second has 444 ms after four frames and 556 ms after five, so it ends
    // on frame 5.
    EXPECT_EQ(EndFrameOf(c.Seconds, c.FrameTime), c.Frames);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DelayRule,
    testing::Values(
        // A float sum of 60 deltas of 1/60 passes 1 s only on frame 61.
        DelayCase{"OneSecondAt60", 1.0f / 60, 1.0f, 60},
        DelayCase{"OneSecondAt9", 1.0f / 9, 1.0f, 9},
        // 25 and 50 deltas of 1/25, 1/50 sum under 1 s even in double.
        DelayCase{"OneSecondAt25", 1.0f / 25, 1.0f, 25},
        DelayCase{"OneSecondAt50", 1.0f / 50, 1.0f, 50},
        DelayCase{"HalfSecondAt9", 1.0f / 9, 0.5f, 5},
        DelayCase{"ZeroEndsNextFrame", 1.0f / 60, 0.0f, 1},
        DelayCase{"NegativeEndsNextFrame", 1.0f / 60, -3.0f, 1},
        // 33.4 ms counts as 33 ms, reached after two frames of 16.67 ms.
        DelayCase{"TruncatedToMilliseconds", 1.0f / 60, 0.0334f, 2},
        DelayCase{"UnderOneMillisecondIsZero", 1.0f / 60, 0.0009f, 1},
        DelayCase{"TwoSecondsAt9", 1.0f / 9, 2.0f, 18}),
    [](const testing::TestParamInfo<DelayCase>& info) { return info.param.Name; });

TEST(DelayMilliseconds, TruncatesTheFloatProduct) {
    // In float the product rounds to 290 before truncation; computing it in double would yield
    // 289.
    EXPECT_EQ(DelayMilliseconds(0.29f), 290);  // 289.99999 in double
    EXPECT_EQ(DelayMilliseconds(0.7f), 700);
    EXPECT_EQ(DelayMilliseconds(2.3f), 2300);
    EXPECT_EQ(DelayMilliseconds(0.0334f), 33);
    EXPECT_EQ(DelayMilliseconds(0.0f), 0);
    EXPECT_EQ(DelayMilliseconds(-1.0f), 0);
    // Converting NaN or infinity to an integer is undefined in C++, so both need handling before
    // the cast.
    EXPECT_EQ(DelayMilliseconds(std::nanf("")), 0);
    // 2^40 ms is about 35 years, in effect a wait without end.
    EXPECT_GT(DelayMilliseconds(std::numeric_limits<float>::infinity()), int64_t{1} << 40);
}

TEST(DelayTimeScale, ScaledWaitStandsStillAtScaleZeroAndResumesCounting) {
    Time::SetTimeScale(0);
    int64_t end = -1;
    Spawn(DelayThenRecord(0.5f, false, &end));
    Engine::Run(100, 1.0f / 60);
    EXPECT_EQ(end, -1);
    Time::SetTimeScale(1);
    // The 100 frames at scale zero added nothing. After 29 more the wait has about 483 ms of its
    // 500, and the thirtieth ends it on frame 130.
    Engine::Run(29, 1.0f / 60);
    EXPECT_EQ(end, -1);
    Engine::Step(1.0f / 60);
    EXPECT_EQ(end, 130);
}

TEST(DelayTimeScale, UnscaledWaitIgnoresScaleZero) {
    Time::SetTimeScale(0);
    EXPECT_EQ(EndFrameOf(0.5f, 1.0f / 60, true), 30);
}

TEST(DelayTimeScale, ZeroWaitEndsNextFrameAtScaleZero) {
    Time::SetTimeScale(0);
    // A sum of zero already reaches a delay of zero, so the wait needs a frame but no scaled time.
    EXPECT_EQ(EndFrameOf(0.0f, 1.0f / 60), 1);
}

TEST(DelayTimeScale, HalfScaleTakesTwiceTheFrames) {
    Time::SetTimeScale(0.5f);
    EXPECT_EQ(EndFrameOf(1.0f, 1.0f / 60), 120);
}

Task<void> NextFrames(int count, std::vector<int64_t>* frames) {
    for (int i = 0; i < count; ++i) {
        co_await NextFrame();
        frames->push_back(Time::FrameCount());
    }
}

TEST(NextFrame, EndsOncePerFrameEvenWhenAwaitedInsideTheTaskPhase) {
    // Scale zero shows that NextFrame counts frames and not time.
    Time::SetTimeScale(0);
    std::vector<int64_t> frames;
    Spawn(NextFrames(3, &frames));
    Engine::Run(5, 1.0f / 60);
    // If a wait begun in the task phase could end in that same phase, all three entries would be
    // 1.
    EXPECT_EQ(frames, (std::vector<int64_t>{1, 2, 3}));
}

Task<void> NextFrameThenDelay(float seconds, int64_t* start, int64_t* end) {
    co_await NextFrame();
    *start = Time::FrameCount();
    co_await Delay(seconds);
    *end = Time::FrameCount();
}

TEST(DelayRuleMidFrame, WaitBegunInTheTaskPhaseCountsFromTheNextFrame) {
    int64_t start = -1, end = -1;
    Spawn(NextFrameThenDelay(0.0334f, &start, &end));
    Engine::Run(10, 1.0f / 60);
    EXPECT_EQ(start, 1);
    // The 33 ms wait begins in frame 1, whose own time does not count. Frame 2 brings 16.67 ms and
    // frame 3 brings 33.33, so it ends on 3; counting frame 1 would end it on 2.
    EXPECT_EQ(end, 3);
}

}  // namespace
