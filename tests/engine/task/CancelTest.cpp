// Cancelling every kind of wait.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/task/Awaitables.h"
#include "engine/task/CancelSource.h"
#include "engine/task/OperationCanceled.h"
#include "engine/task/Task.h"
#include "engine/task/TaskCompletionSource.h"

using namespace engine;

namespace {

// The waits a task can be suspended in here; each test below runs once for every one of them.
enum class Kind { NextFrame, ScaledDelay, UnscaledDelay, Condition, Source };

// Written by the task through a pointer, so it must outlive the task. Frame stays -1 unless the
// wait was cancelled.
struct Outcome {
    bool Canceled = false;
    bool Continued = false;
    int64_t Frame = -1;
};

Task<void> AwaitKind(Kind kind, CancelToken token, Outcome* out) {
    try {
        switch (kind) {
            case Kind::NextFrame: co_await NextFrame(token); break;
            case Kind::ScaledDelay: co_await Delay(5.0f, false, token); break;
            case Kind::UnscaledDelay: co_await Delay(5.0f, true, token); break;
            case Kind::Condition: {
                // Never holds, so only the token can end this wait; the source below is likewise
                // never completed.
                std::function<bool()> never = [] { return false; };
                co_await WaitUntil(never, token);
                break;
            }
            case Kind::Source: {
                TaskCompletionSource<int> source;
                co_await source.Wait(token);
                break;
            }
        }
        out->Continued = true;
    } catch (const OperationCanceled&) {
        out->Canceled = true;
        out->Frame = Time::FrameCount();
    }
}

class CancelEveryWait : public testing::TestWithParam<Kind> {};

TEST_P(CancelEveryWait, APendingWaitEndsAtTheNextTaskPhaseWithOperationCanceled) {
    Time::SetTimeScale(0);  // a scaled wait is cancelled even while it stands still
    CancelSource source;
    Outcome out;
    Spawn(AwaitKind(GetParam(), source.Token(), &out));
    if (GetParam() == Kind::NextFrame) {
        // Spawn has already run the task up to its wait, so the wait is pending although no frame
        // has passed.
        source.Cancel();  // before its first frame, or it would simply end
    } else {
        // Three frames are far short of the 5 s delays, which need 300 frames at this rate, so
        // these waits are still pending.
        Engine::Run(3, 1.0f / 60);
        source.Cancel();
    }
    Engine::Step(1.0f / 60);
    EXPECT_TRUE(out.Canceled);
    EXPECT_FALSE(out.Continued);
    // The exception must arrive during the step. Had Cancel() resumed the task itself, the
    // recorded frame would be one lower.
    EXPECT_EQ(out.Frame, Time::FrameCount());
    // A cancelled wait must also leave the scheduler's list.
    EXPECT_EQ(TaskScheduler::Instance().PendingWaitCount(), 0u);
}

TEST_P(CancelEveryWait, AnAlreadyCancelledTokenThrowsWithoutSuspending) {
    CancelSource source;
    source.Cancel();
    Outcome out;
    Spawn(AwaitKind(GetParam(), source.Token(), &out));
    // No step has run, so the exception was thrown and caught inside Spawn.
    EXPECT_TRUE(out.Canceled);
    EXPECT_EQ(out.Frame, 0);
    EXPECT_EQ(TaskScheduler::Instance().LiveTaskCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CancelEveryWait,
                         testing::Values(Kind::NextFrame, Kind::ScaledDelay, Kind::UnscaledDelay,
                                         Kind::Condition, Kind::Source));

TEST(CancelToken, ADefaultTokenIsNeverCancelledAndSourcesShareTheirFlag) {
    CancelToken none;
    EXPECT_FALSE(none.CanBeCanceled());
    CancelSource source;
    CancelSource copy = source;
    CancelToken token = source.Token();
    EXPECT_FALSE(token.IsCancellationRequested());
    // Cancelling through the copy must reach the token taken from the original, as both share one
    // flag.
    copy.Cancel();
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_TRUE(source.IsCancellationRequested());
    EXPECT_THROW(token.ThrowIfCancellationRequested(), OperationCanceled);
    EXPECT_TRUE(token.SameSource(source.Token()));
    // Compares which source a token belongs to, not whether it is cancelled.
    EXPECT_FALSE(token.SameSource(CancelSource().Token()));
}

}  // namespace
