// Sequences: placement, chronological callbacks, loops, nesting, building rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenTestSupport.h"

using namespace engine;
using namespace tween_test;

namespace {

// The tween keeps a reference to value and writes to it every frame, so the variable must outlive
// the tween.
Tween Linear(float& value, float end, float duration) {
    return Tween::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
        .SetEase(Ease::Linear);
}

// cb0 at 0.05; A [0, 0.25]; cb1 at 0.25; B [0.25, 0.5] with C [0.25, 0.35] joined;
// an interval to 0.7.
struct Timeline {
    // The tweens hold references to these members, so a Timeline must stay where it was built
    // while its sequence plays.
    float A = 0, B = 0, C = 0;
    EventLog Log;
    Sequence Seq;
    Timeline() {
        Seq = Sequence::Create();
        // Append places an item at the current end, Join at the start of the item appended last,
        // and InsertCallback at an absolute time, whatever was added before.
        Seq.Append(Linear(A, 1, 0.25f).OnComplete(Log.Recorder("A")))
            .AppendCallback(Log.Recorder("cb1"))
            .Append(Linear(B, 1, 0.25f).OnComplete(Log.Recorder("B")))
            .Join(Linear(C, 1, 0.1f).OnComplete(Log.Recorder("C")))
            .AppendInterval(0.2f)
            .InsertCallback(0.05f, Log.Recorder("cb0"));
        Seq.OnComplete(Log.Recorder("seq")).OnKill(Log.Recorder("kill"));
    }
};

TEST(Sequence, PlacesItemsAndFiresInTimeOrderAtCoarseFrames) {
    Timeline t;
    EXPECT_FLOAT_EQ(t.Seq.Duration(), 0.7f);
    Frames(10, Frame9);
    const std::vector<std::string> order = {"cb0", "A", "cb1", "C", "B", "seq", "kill"};
    // Steps of about 0.11 s put cb0 on frame 1, A and cb1 on frame 3, C (0.35) on frame 4, B (0.5)
    // on frame 5 and the end (0.7) on frame 7.
    const std::vector<long long> frames = {1, 3, 3, 4, 5, 7, 7};
    EXPECT_EQ(t.Log.Events, order);
    EXPECT_EQ(t.Log.Frames, frames);
    EXPECT_EQ(t.A, 1.0f);
    EXPECT_EQ(t.B, 1.0f);
    EXPECT_EQ(t.C, 1.0f);
}

TEST(Sequence, OneFrameOverTheWholeTimelineStillFiresChronologically) {
    Timeline t;
    Frames(1, 1.0f);
    // C ends at 0.35 and B at 0.5, so C comes first although it was added later. Time order must
    // hold even within a single step.
    const std::vector<std::string> order = {"cb0", "A", "cb1", "C", "B", "seq", "kill"};
    EXPECT_EQ(t.Log.Events, order);
}

TEST(Sequence, JoinedTweensRunTogether) {
    Timeline t;
    Frames(18);  // 0.3 s: A done, B and C both 0.05 s in
    EXPECT_EQ(t.A, 1.0f);
    // 0.05 s is a fifth of B's 0.25 s and half of C's 0.1 s.
    EXPECT_NEAR(t.B, 0.2f, 1e-4);
    EXPECT_NEAR(t.C, 0.5f, 1e-4);
}

TEST(Sequence, LaterStepsReadTheirStartWhenTheyAreReached) {
    // The revive close-up: out to 10, a pause, back by +10 from wherever the first left it.
    float fov = 20;
    Sequence s = Sequence::Create();
    // The last step must read its start when reached: 10, giving 10 to 20. Read while building, it
    // would be 20, and the step would run on to 30.
    s.Append(Linear(fov, 10, 1)).AppendInterval(1).Append(Linear(fov, 10, 1).SetRelative());
    // 1.5 s, in the middle of the pause.
    Frames(90);
    EXPECT_EQ(fov, 10.0f);
    Frames(60);
    EXPECT_NEAR(fov, 15.0f, 1e-4);
    Frames(30);
    EXPECT_EQ(fov, 20.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST(Sequence, ChildDelayShiftsItsPlace) {
    float v = 0;
    Sequence s = Sequence::Create();
    s.Append(Linear(v, 1, 0.5f).SetDelay(0.5f));
    // The delay is part of the child's length: 0.5 s of waiting and 0.5 s of playing.
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    Frames(29);
    EXPECT_EQ(v, 0.0f);
    // Frame 45 is 0.75 s, so the child is 0.25 s into its half second.
    Frames(16);
    EXPECT_NEAR(v, 0.5f, 1e-4);
}

TEST(Sequence, NestedSequenceFollowsItsParent) {
    EventLog log;
    float v = 0;
    Sequence inner = Sequence::Create();
    inner.AppendInterval(0.25f).AppendCallback(log.Recorder("inner")).Append(Linear(v, 1, 0.25f));
    Sequence outer = Sequence::Create();
    // The inner sequence starts at 0.5, so its callback at 0.25 falls at 0.75 s, frame 45, and the
    // outer one at 1 s, frame 60.
    outer.AppendInterval(0.5f).Append(inner).AppendCallback(log.Recorder("outer"));
    EXPECT_TRUE(inner.IsNested());
    EXPECT_FLOAT_EQ(outer.Duration(), 1.0f);
    Frames(60);
    EXPECT_EQ(log.Events, (std::vector<std::string>{"inner", "outer"}));
    EXPECT_EQ(log.Frames, (std::vector<long long>{45, 60}));
    EXPECT_EQ(v, 1.0f);
}

TEST(Sequence, RestartLoopsReplayCallbacksAndRewindChildren) {
    int starts = 0, innerCalls = 0, childDone = 0;
    float v = 0;
    Sequence inner = Sequence::Create();
    inner.AppendInterval(0.25f).AppendCallback([&] { ++innerCalls; }).AppendInterval(0.25f);
    Sequence s = Sequence::Create();
    s.AppendCallback([&] { ++starts; })
        .Append(Linear(v, 1, 0.5f).OnComplete([&] { ++childDone; }))
        .Join(inner)
        .AppendInterval(0.5f);
    s.SetLoops(3);
    // 1.25 s: the first one-second loop is complete and the second has just reached the inner
    // callback at 0.25.
    Frames(75);  // loop 1, 0.25 s in
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(innerCalls, 2);
    EXPECT_EQ(childDone, 1);
    EXPECT_NEAR(v, 0.5f, 1e-4);
    // 180 frames in all, exactly three loops.
    Frames(105);
    // Each loop plays its contents once, forwards.
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(innerCalls, 3);
    EXPECT_EQ(childDone, 3);
    EXPECT_EQ(v, 1.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST(Sequence, YoyoPlaysChildrenBackAndFiresCallbacksBothWays) {
    float a = 0, b = 0;
    int mid = 0;
    Sequence s = Sequence::Create();
    s.Append(Linear(a, 1, 0.5f)).AppendCallback([&] { ++mid; }).Append(Linear(b, 1, 0.5f));
    s.SetLoops(2, LoopType::Yoyo);
    // One whole forward pass, which crosses the middle callback once.
    Frames(60);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(mid, 1);
    // The way back takes the children in reverse: b unwinds from 1 to 0.5 while a waits at 1 for
    // its turn.
    Frames(15);  // 0.25 s back: only b moves
    EXPECT_NEAR(b, 0.5f, 1e-4);
    EXPECT_EQ(a, 1.0f);
    Frames(45);
    // The callback fires again as the backward pass crosses 0.5 s.
    EXPECT_EQ(mid, 2);
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST(Sequence, UnscaledSequenceDrivesItsChildrenWhilePaused) {
    float v = 0;
    Sequence s = Sequence::Create();
    s.Append(Linear(v, 1, 1));
    // Set on the sequence alone: the child has no such setting, yet must follow its parent's clock
    // at time scale 0.
    s.SetUpdate(true);
    Time::SetTimeScale(0);
    Frames(60);
    EXPECT_EQ(v, 1.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST(Sequence, KillingTheSequenceKillsItsChildren) {
    float v = 0;
    int childKilled = 0;
    Tween child = Linear(v, 1, 1).OnKill([&] { ++childKilled; });
    Sequence s = Sequence::Create();
    s.Append(child);
    Frames(30);
    child.Kill();  // refused: the sequence owns it
    EXPECT_TRUE(child.IsActive());
    EXPECT_EQ(Log::CountContaining("inside a sequence"), 1);
    // Killing the owner reaches the child that just refused its own Kill, and the child's kill
    // callback runs once.
    s.Kill();
    EXPECT_FALSE(child.IsActive());
    EXPECT_EQ(childKilled, 1);
    Frames(30);
    // The value stays where frame 30 left it, neither completed nor rewound.
    EXPECT_NEAR(v, 0.5f, 1e-4);
}

TEST(Sequence, RefusesWhatCannotBePlaced) {
    // Keeps the refusals provoked below quiet; they are still captured and counted.
    Log::SetQuiet(true);
    float v = 0, w = 0;
    Tween playing = Linear(v, 1, 1);
    Frames(1);
    Sequence s = Sequence::Create();
    s.Append(playing);  // already started: keeps playing on its own
    EXPECT_FALSE(playing.IsNested());
    s.Append(s);  // itself
    Sequence other = Sequence::Create();
    Tween owned = Linear(w, 1, 1);
    other.Append(owned);
    s.Append(owned);  // owned by another sequence
    Sequence parent = Sequence::Create();
    // This one is accepted, and it is what makes the next two calls on s invalid.
    parent.Append(s);
    s.Append(parent);  // would contain its own parent
    s.AppendInterval(1);  // nested sequences cannot grow
    Log::SetQuiet(false);
    // One message for each refused call: the playing tween, s itself, the owned tween, the parent
    // and the interval.
    EXPECT_EQ(Log::CountContaining("Sequence: cannot"), 5);
    EXPECT_FLOAT_EQ(s.Duration(), 0.0f);
    // With the frame already played this makes 60, so the refused tween finished on its own in
    // exactly one second.
    Frames(59);
    EXPECT_EQ(v, 1.0f);
    EXPECT_FALSE(playing.IsActive());
}

TEST(Sequence, RefusesAdditionsOnceStarted) {
    float v = 0;
    Sequence s = Sequence::Create();
    s.AppendInterval(1);
    Frames(1);
    Tween late = Linear(v, 1, 0.5f);
    // Refusing leaves the tween independent, so it plays its half second over the next 30 frames
    // and the sequence keeps its length.
    s.Append(late);
    EXPECT_EQ(Log::CountContaining("it has started"), 1);
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    Frames(30);
    EXPECT_EQ(v, 1.0f);  // played on its own
}

TEST(Sequence, EndlessChildPlaysOneLoop) {
    float v = 0;
    Sequence s = Sequence::Create();
    // An endless child would leave the sequence without an end, so it is cut to one loop of 0.5 s
    // and a message is logged.
    s.Append(Linear(v, 1, 0.5f).SetLoops(-1));
    EXPECT_EQ(Log::CountContaining("endless tween"), 1);
    EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
    Frames(30);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(v, 1.0f);
}

TEST(Sequence, EmptyOrCallbackOnlySequenceCompletesAtOnce) {
    int called = 0, done = 0;
    Sequence s = Sequence::Create();
    s.AppendCallback([&] { ++called; });
    s.OnComplete([&] { ++done; });
    // The sequence has no length, so a single frame must fire the callback, complete it and end
    // it.
    Frames(1);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST(Sequence, DelayedCallFiresOnceAfterItsDelay) {
    long long at = -1;
    // The last argument makes the call ignore the time scale, which is 0 here: 0.5 s still passes
    // in 30 frames.
    Tween::DelayedCall(0.5f, [&] { at = Time::FrameCount(); }, true);
    Time::SetTimeScale(0);
    Frames(40);
    EXPECT_EQ(at, 30);
}

}  // namespace
