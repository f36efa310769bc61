// Killing, handles, targets and ids, and failures inside callbacks.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenTestSupport.h"

using namespace engine;
using namespace tween_test;

namespace {

// Covers the ways a tween can end early: a direct kill, a kill by target or id, a throwing
// callback and a manager reset. The tests start tweens, step the frame loop at 1/60 s, end them
// and check values, handles and recorded events. Most of them use Probe, which makes a linear
// tween on its own Value and logs completion and kill. The callbacks capture the Probe's address,
// so it must stay in place and outlive its tween.
struct Probe {
    float Value = 0;
    EventLog Log;
    Tween Make(float end, float duration) {
        return Tween::To([this] { return Value; }, [this](float v) { Value = v; }, end, duration)
            .SetEase(Ease::Linear)
            .OnComplete(Log.Recorder("complete"))
            .OnKill(Log.Recorder("kill"));
    }
};

TEST(TweenKill, WithoutCompleteLeavesTheValueAndFiresOnlyOnKill) {
    Probe p;
    Tween t = p.Make(1, 1);
    Frames(30);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
    t.Kill();
    t.Kill(true);
    Frames(30);
    EXPECT_NEAR(p.Value, 0.5f, 1e-4);
    EXPECT_EQ(p.Log.Events, (std::vector<std::string>{"kill"}));
}

TEST(TweenKill, WithCompleteJumpsToTheEndThenKills) {
    Probe p;
    Tween t = p.Make(1, 1).SetLoops(3);
    Frames(30);
    // Half a second in, the tween is still in the first of three loops; completing skips the rest
    // and reports "complete" once.
    t.Kill(true);
    EXPECT_EQ(p.Value, 1.0f);
    EXPECT_EQ(p.Log.Events, (std::vector<std::string>{"complete", "kill"}));
}

TEST(TweenKill, WithCompleteEndsAnEndlessTweenAtTheEndOfItsLoop) {
    Probe p;
    Tween t = p.Make(1, 1).SetLoops(-1, LoopType::Yoyo);
    Frames(90);  // loop 1 runs backwards
    // At 1.5 s the tween is halfway through loop 1, which runs from 1 back to 0, so completing
    // lands on 0 and not on the end value 1. Completion fires although the tween has no last loop.
    t.Kill(true);
    EXPECT_EQ(p.Value, 0.0f);
    EXPECT_EQ(p.Log.Events, (std::vector<std::string>{"complete", "kill"}));
}

TEST(TweenKill, CompletingASequenceFiresWhatIsLeftInOrder) {
    EventLog log;
    float a = 0, b = 0;
    Sequence s = Sequence::Create();
    s.AppendCallback(log.Recorder("first"))
        .Append(Tween::Float(0, 1, 1, [&](float v) { a = v; }).OnComplete(log.Recorder("a")))
        .AppendCallback(log.Recorder("middle"))
        .Append(Tween::Float(0, 2, 1, [&](float v) { b = v; }));
    s.OnComplete(log.Recorder("seq")).OnKill(log.Recorder("kill"));
    Frames(30);
    // At 0.5 s only "first" has fired. Completing plays the remainder in sequence order, so b
    // reaches 2 although its tween had not begun.
    s.Kill(true);
    EXPECT_EQ(log.Events, (std::vector<std::string>{"first", "a", "middle", "seq", "kill"}));
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 2.0f);
}

TEST(TweenKill, KillFromItsOwnCallbacksIsHarmless) {
    Probe p;
    Tween t = p.Make(1, 0.5f);
    // Replaces the recorder that Make installed, hence the manual Add and a single "complete" in
    // the log.
    t.OnComplete([&] {
        p.Log.Add("complete");
        t.Kill(true);  // already at its end: nothing more happens but the kill
        t.Kill();
    });
    Frames(31);
    EXPECT_EQ(p.Log.Events, (std::vector<std::string>{"complete", "kill"}));

    Probe q;
    Tween u = q.Make(1, 0.5f);
    // Value grows by 1/30 a frame: 7 frames give 0.233, 8 give 0.267 and trigger the kill. A ninth
    // would give 0.3, so the limit below shows that the tween stopped at once.
    u.OnUpdate([&] { if (q.Value > 0.25f) u.Kill(); });
    Frames(30);
    EXPECT_EQ(q.Log.Events, (std::vector<std::string>{"kill"}));
    EXPECT_LT(q.Value, 0.3f);
}

TEST(TweenKill, DeadHandlesStayDeadWhenTheirSlotIsReused) {
    Probe p, q;
    Tween old = p.Make(1, 1);
    old.Kill();
    Frames(1);  // the slot is swept and free again
    Tween fresh = q.Make(1, 1);
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(fresh.IsActive());
    old.Kill();
    // Either setting would show on fresh if it got through: five loops would not finish within 60
    // frames, and the callback would fail the test.
    old.SetLoops(5).OnComplete([] { FAIL() << "reached through a dead handle"; });
    EXPECT_TRUE(fresh.IsActive());
    Frames(60);
    EXPECT_EQ(q.Log.Events, (std::vector<std::string>{"complete", "kill"}));
    EXPECT_FALSE(Tween().IsActive());
    Tween().Kill();
}

TEST(TweenKill, KillTargetAndKillIdStopOnlyWhatMatches) {
    Node* a = Node::Create("a");
    Node* b = Node::Create("b");
    Tween ma = NodeTweens::LocalMove(a, {1, 0, 0}, 1);
    Tween sa = NodeTweens::Scale(a, 2.0f, 1);
    Tween mb = NodeTweens::LocalMove(b, {1, 0, 0}, 1);
    float v = 0;
    Tween::Float(0, 1, 1, [&](float x) { v = x; }).SetId("fade");
    EXPECT_TRUE(TweenManager::Instance().IsTweening(a));
    // Counts the two tweens on a; the move on b and the targetless float keep running.
    EXPECT_EQ(TweenManager::Instance().KillTarget(a), 2);
    EXPECT_FALSE(TweenManager::Instance().IsTweening(a));
    EXPECT_FALSE(ma.IsActive());
    EXPECT_FALSE(sa.IsActive());
    EXPECT_TRUE(mb.IsActive());
    EXPECT_EQ(TweenManager::Instance().KillId("other"), 0);
    EXPECT_EQ(TweenManager::Instance().KillId("fade", true), 1);
    EXPECT_EQ(v, 1.0f);
    Frames(60);
    EXPECT_EQ(a->LocalPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(b->LocalPosition(), (Vec3{1, 0, 0}));
}

TEST(TweenKill, AThrowingCallbackKillsOnlyItsTween) {
    Log::SetQuiet(true);
    Probe p, q;
    Tween bad = p.Make(1, 0.5f);
    bad.OnUpdate([] { throw std::runtime_error("boom"); });
    q.Make(1, 0.5f);
    Frames(30);
    Log::SetQuiet(false);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_EQ(p.Log.Events, (std::vector<std::string>{"kill"}));
    // One report for 30 frames, because the tween dies at its first throw. Messages are counted
    // even while the log is quiet.
    EXPECT_EQ(Log::CountContaining("boom"), 1);
    EXPECT_EQ(q.Log.Events, (std::vector<std::string>{"complete", "kill"}));
}

TEST(TweenKill, ResetDropsEverythingWithoutCallbacks) {
    Probe p;
    Tween t = p.Make(1, 1);
    Sequence s = Sequence::Create();
    s.Append(Tween::Float(0, 1, 1, [](float) {}));
    Frames(10);
    // Unlike Kill, this does not call OnKill, so the log stays empty although both handles go
    // dead.
    TweenManager::Instance().Reset();
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(TweenManager::Instance().LiveCount(), 0u);
    EXPECT_TRUE(p.Log.Events.empty());
}

}  // namespace
