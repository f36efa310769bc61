/*
 * Runs LmTimerExt timers on simulated engine frames and checks on which frames their callbacks
 * ran. Small owner types write the frame number into a vector when called, so a test schedules a
 * timer, steps the engine and compares the vector with the expected frames. The frame counter, the
 * time scale, the task scheduler and the captured log are engine state outside these owners, and
 * the expected numbers count from frame 0 at the start of a test. Later tests cover owners that
 * stop, replace, throw from or outlive their timers.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/task/TaskScheduler.h"
#include "framework/events/LmTimerExt.h"

using engine::Engine;
using engine::Time;

namespace {

constexpr float frame60 = 1.0f / 60;

// A timer owner that records the frame of every call.
struct Ticker {
    std::vector<int64_t> Calls;
    void Tick() { Calls.push_back(Time::FrameCount()); }
    // Negative, so that a vector shared with Tick tells the two methods apart. On frame 0 both
    // record 0.
    void Other() { Calls.push_back(-Time::FrameCount()); }
    // Builds a new callback on each call, yet IsScheduled and Unschedule find the timer with it:
    // the match is on object and method, not on one particular callback value.
    LmTimerCallback TickCb() { return LmBind(this, &Ticker::Tick); }
};

TEST(LmTimerExt, ScheduleWithoutDelayCallsAtOnceThenEveryFrameEvenAtScaleZero) {
    Ticker t;
    // The numbers are interval, repeat count and delay, here 0, -1 for endless, and 0. The last
    // argument selects unscaled time.
    LmTimerExt::Schedule(&t, t.TickCb(), 0, -1, 0, false);
    EXPECT_EQ(t.Calls, (std::vector<int64_t>{0}));
    // Scaled time stands still from here on, but an interval of 0 goes by frames, so calls still
    // come on frames 1 to 3.
    Time::SetTimeScale(0);
    Engine::Run(3, frame60);
    EXPECT_EQ(t.Calls, (std::vector<int64_t>{0, 1, 2, 3}));
    EXPECT_TRUE(LmTimerExt::IsScheduled(&t, t.TickCb()));
}

TEST(LmTimerExt, RepeatCountsTheCallsAfterTheFirstThenThePairIsForgotten) {
    Ticker t;
    LmTimerExt::Schedule(&t, t.TickCb(), 1, 2, 0, false);
    // An interval of 1 s is 60 frames, so two repeats after the call on frame 0 fall on 60 and
    // 120. Running to 200 would expose an unwanted call on 180.
    Engine::Run(200, frame60);
    EXPECT_EQ(t.Calls, (std::vector<int64_t>{0, 60, 120}));
    EXPECT_FALSE(LmTimerExt::IsScheduled(&t, t.TickCb()));
}

// Nine frames per second, as on a slow device: rounding to whole frames decides each call.
TEST(LmTimerExt, DelayThenIntervalAtNineFramesPerSecond) {
    Ticker t;
    LmTimerExt::Schedule(&t, t.TickCb(), 0.5f, 3, 1.0f, false);
    EXPECT_TRUE(t.Calls.empty());
    // Four frames are only 444 ms, so the 0.5 s interval needs a fifth. The delay replaces the
    // immediate call, and a repeat count of 3 again means four calls; 40 frames leave room for a
    // wrong fifth one on frame 29.
    Engine::Run(40, 1.0f / 9);
    // 1 s = 9 frames; 0.5 s = 5 frames of 111 ms.
    EXPECT_EQ(t.Calls, (std::vector<int64_t>{9, 14, 19, 24}));
    EXPECT_FALSE(LmTimerExt::IsScheduled(&t, t.TickCb()));
}

TEST(LmTimerExt, ScheduleOnceWithZeroDelayFiresOnTheNextFrame) {
    Ticker t;
    // Unlike Schedule with no delay, this does not call back before returning, even for a delay of
    // 0.
    LmTimerExt::ScheduleOnce(&t, t.TickCb(), 0, false);
    EXPECT_TRUE(t.Calls.empty());
    EXPECT_TRUE(LmTimerExt::IsScheduled(&t, t.TickCb()));
    Engine::Run(3, frame60);
    EXPECT_EQ(t.Calls, (std::vector<int64_t>{1}));
    EXPECT_FALSE(LmTimerExt::IsScheduled(&t, t.TickCb()));
}

TEST(LmTimerExt, AScaledOnceWaitsOutAPauseAndAnUnscaledOneDoesNot) {
    Ticker scaled, unscaled;
    LmTimerExt::ScheduleOnce(&scaled, scaled.TickCb(), 0.5f, false);
    LmTimerExt::ScheduleOnce(&unscaled, unscaled.TickCb(), 0.5f, true);
    Engine::Run(10, frame60);
    Time::SetTimeScale(0);
    // The pause covers frames 11 to 70. Half a second is 30 frames, so the unscaled timer comes
    // due inside it, on frame 30.
    Engine::Run(60, frame60);
    EXPECT_TRUE(scaled.Calls.empty());
    EXPECT_EQ(unscaled.Calls, (std::vector<int64_t>{30}));
    Time::SetTimeScale(1);
    Engine::Run(30, frame60);
    EXPECT_EQ(scaled.Calls, (std::vector<int64_t>{90}));  // 10 frames before, 20 after
}

TEST(LmTimerExt, SchedulingThePairAgainStopsTheOldTimer) {
    int owner = 0;
    std::vector<std::string> calls;
    // Same key, so the same callback to the timers; the bodies tell the two apart.
    auto oldBody = [&calls] { calls.push_back("old@" + std::to_string(Time::FrameCount())); };
    auto newBody = [&calls] { calls.push_back("new@" + std::to_string(Time::FrameCount())); };
    LmTimerExt::Schedule(&owner, LmTimerCallback::Keyed(&owner, oldBody), 0, -1, 0, false);
    Engine::Run(2, frame60);
    // Replaces a repeating timer with a one-shot, so both kinds share one registration per owner
    // and callback. It is made after frame 2 and 0.05 s is 3 frames, hence new@5; a surviving old
    // timer would add old@3 and later.
    LmTimerExt::ScheduleOnce(&owner, LmTimerCallback::Keyed(&owner, newBody), 0.05f, false);
    Engine::Run(5, frame60);
    EXPECT_EQ(calls, (std::vector<std::string>{"old@0", "old@1", "old@2", "new@5"}));
}

TEST(LmTimerExt, UnscheduleAllCallbacksStopsOneOwnerOnly) {
    Ticker a, b;
    LmTimerExt::Schedule(&a, a.TickCb(), 0, -1, 0, false);
    LmTimerExt::Schedule(&a, LmBind(&a, &Ticker::Other), 0, -1, 0, false);
    LmTimerExt::Schedule(&b, b.TickCb(), 0, -1, 0, false);
    LmTimerExt::Schedule(&b, a.TickCb(), 0, -1, 0, false);  // a's method, owned by b
    // Goes by the owner given to Schedule, not by the object the callback is bound to, so b's
    // timer on a's method keeps running.
    LmTimerExt::UnscheduleAllCallbacks(&a);
    Engine::Run(2, frame60);
    EXPECT_EQ(a.Calls, (std::vector<int64_t>{0, 0, 0, 1, 2}));  // Tick, Other, b's a.Tick, ...
    EXPECT_EQ(b.Calls, (std::vector<int64_t>{0, 1, 2}));
    EXPECT_FALSE(LmTimerExt::IsScheduled(&a, a.TickCb()));
    EXPECT_TRUE(LmTimerExt::IsScheduled(&b, a.TickCb()));
}

TEST(LmTimerExt, AStoppedTimerEndsAtOnceWithoutAFurtherCall) {
    Ticker t;
    LmTimerExt::Schedule(&t, t.TickCb(), 0.2f, -1, 0.1f, false);
    // The first call is due after 0.1 s, on frame 6, so the timer is stopped on frame 3 while
    // still in its delay.
    Engine::Run(3, frame60);
    LmTimerExt::Unschedule(&t, t.TickCb());
    LmTimerExt::Unschedule(&t, t.TickCb());  // nothing left: nothing happens
    EXPECT_FALSE(LmTimerExt::IsScheduled(&t, t.TickCb()));
    // One frame is enough for the stopped timer's task to leave the scheduler.
    Engine::Step(frame60);
    EXPECT_EQ(engine::TaskScheduler::Instance().LiveTaskCount(), 0u);
    Engine::Run(60, frame60);
    EXPECT_TRUE(t.Calls.empty());
    EXPECT_TRUE(engine::Log::Captured().empty());
}

// Owners that stop or re-arm their own timer from inside its callback.
struct SelfStopper {
    int Calls = 0;
    void Tick() {
        ++Calls;
        // Stops the timer from inside the call it is making. The callback built here equals the
        // one the test scheduled.
        if (Calls == 2) LmTimerExt::Unschedule(this, LmBind(this, &SelfStopper::Tick));
    }
};

struct Rearmer {
    std::vector<int64_t> Calls;
    void Tick() {
        Calls.push_back(Time::FrameCount());
        // Registers the same pair again while the one-shot that made this call is still finishing.
        // The size check ends the chain after three calls.
        if (Calls.size() < 3) LmTimerExt::ScheduleOnce(this, LmBind(this, &Rearmer::Tick), 0.05f, false);
    }
};

TEST(LmTimerExt, ACallbackCanStopOrReplaceItsOwnTimer) {
    SelfStopper stopper;
    LmTimerExt::Schedule(&stopper, LmBind(&stopper, &SelfStopper::Tick), 0, -1, 0, false);
    Rearmer rearmer;
    LmTimerCallback rearm = LmBind(&rearmer, &Rearmer::Tick);
    LmTimerExt::ScheduleOnce(&rearmer, rearm, 0.05f, false);
    // Stops between the first call on frame 3 and the re-armed one on frame 6, where the pair must
    // already be registered anew.
    Engine::Run(4, frame60);
    // The old one-shot's last step must not forget the timer its callback just made.
    EXPECT_EQ(rearmer.Calls, (std::vector<int64_t>{3}));
    EXPECT_TRUE(LmTimerExt::IsScheduled(&rearmer, rearm));
    // Reaches frame 20, well past the last expected call on frame 9, so a timer that failed to end
    // would show in the counts.
    Engine::Run(16, frame60);
    EXPECT_EQ(stopper.Calls, 2);
    EXPECT_EQ(rearmer.Calls, (std::vector<int64_t>{3, 6, 9}));
    EXPECT_FALSE(LmTimerExt::IsScheduled(&rearmer, rearm));
}

struct Faulty {
    int Calls = 0;
    void Tick() {
        ++Calls;
        throw std::runtime_error("tick failed");
    }
};

TEST(LmTimerExt, ACallbackErrorEndsThatTimerIsLoggedAndLeavesThePairRegistered) {
    Faulty faulty;
    Ticker healthy;
    engine::Log::SetQuiet(true);  // the errors are provoked; they are still captured
    LmTimerExt::Schedule(&faulty, LmBind(&faulty, &Faulty::Tick), 0, -1, 0, false);  // throws inside Schedule
    LmTimerExt::ScheduleOnce(&healthy, healthy.TickCb(), 0, false);
    // The error above did not reach this caller, and the pair can be scheduled again. This timer
    // throws on frame 6 and ends there despite its endless repeat, which makes two calls and two
    // logged errors.
    LmTimerExt::Schedule(&faulty, LmBind(&faulty, &Faulty::Tick), 0.1f, -1, 0.1f, false);
    LmTimerExt::Schedule(&healthy, LmBind(&healthy, &Ticker::Other), 0, 1, 0, false);
    Engine::Run(30, frame60);
    engine::Log::SetQuiet(false);
    EXPECT_EQ(faulty.Calls, 2);
    EXPECT_EQ(engine::Log::CountContaining(std::string(engine::TaskScheduler::UnobservedErrorPrefix) + "tick failed"),
              2);
    EXPECT_TRUE(LmTimerExt::IsScheduled(&faulty, LmBind(&faulty, &Faulty::Tick)));
    // Other's immediate call gives 0; on frame 1 the one-shot gives 1 and Other's single repeat
    // gives -1. The failing timers disturb neither.
    EXPECT_EQ(healthy.Calls, (std::vector<int64_t>{0, 1, -1}));
    // An error ends the timer but not its registration, so the pair has to be removed explicitly.
    LmTimerExt::Unschedule(&faulty, LmBind(&faulty, &Faulty::Tick));
    EXPECT_FALSE(LmTimerExt::IsScheduled(&faulty, LmBind(&faulty, &Faulty::Tick)));
}

// A timer owner with a life of its own, as managers and fight objects have.
struct LivingTicker : engine::Lifetime {
    std::vector<int64_t> Calls;
    void Tick() { Calls.push_back(Time::FrameCount()); }
    void Other() { Calls.push_back(-Time::FrameCount()); }
};

TEST(LmTimerExt, AGoneOwnersTimersEndAndItsSuccessorAtTheSameAddressInheritsNone) {
    // An optional keeps its value in its own storage, so reset and emplace put a second object at
    // the address of the first.
    std::optional<LivingTicker> slot;
    slot.emplace();
    LivingTicker* first = &*slot;
    LmTimerExt::Schedule(first, LmBind(first, &LivingTicker::Tick), 0, -1, 0, false);
    LmTimerExt::ScheduleOnce(first, LmBind(first, &LivingTicker::Other), 0.1f, false);
    slot.reset();  // gone without stopping them

    slot.emplace();
    LivingTicker* second = &*slot;
    ASSERT_EQ(static_cast<void*>(first), static_cast<void*>(second));
    EXPECT_FALSE(LmTimerExt::IsScheduled(second, LmBind(second, &LivingTicker::Tick)));
    LmTimerExt::ScheduleOnce(second, LmBind(second, &LivingTicker::Tick), 0.05f, false);
    // Ten frames go past frame 6, where the first owner's one-shot was due. An inherited timer
    // would add a -6 or a call on each frame; only the second owner's own call on frame 3 may
    // appear.
    Engine::Run(10, frame60);
    EXPECT_EQ(second->Calls, (std::vector<int64_t>{3}));
    EXPECT_EQ(engine::TaskScheduler::Instance().LiveTaskCount(), 0u);
}

// Lives outside the component, so it can still be read after the component is freed.
int turretTicks = 0;

// A fight object that starts a timer and has no stop on its way out.
class ForgetfulTurret : public engine::Component {
public:
    void Start() override { LmTimerExt::Schedule(this, LmBind(this, &ForgetfulTurret::Tick), 0, -1, 0, false); }
    void Tick() { ++*_ticks; }

private:
    // Tick reaches the counter through the component's own field, so a call on a freed component
    // would read freed memory, not just raise the count.
    int* _ticks = &turretTicks;
};

TEST(LmTimerExt, ADestroyedComponentsForgottenTimerMakesNoFurtherCall) {
    turretTicks = 0;
    engine::Node* node = engine::Node::Create("turret");
    node->AddComponent<ForgetfulTurret>();
    Engine::Run(3, frame60);
    const int ticked = turretTicks;
    ASSERT_GE(ticked, 3);
    node->Destroy();
    Engine::Step(frame60);  // the tick of this frame still runs; the node is freed after it
    const int atDestroy = turretTicks;
    Engine::Run(5, frame60);
    EXPECT_EQ(turretTicks, atDestroy);
    EXPECT_LE(atDestroy, ticked + 1);
    EXPECT_EQ(engine::TaskScheduler::Instance().LiveTaskCount(), 0u);
}

}  // namespace
