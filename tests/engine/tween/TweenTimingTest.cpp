// Frame accounting: durations, the frame a new tween first moves in, delays, time scale.
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenTestSupport.h"

using namespace engine;
using namespace tween_test;

namespace {

// Checks in which frame a tween starts, moves and ends. Frames steps the loop by a fixed dt and
// the callbacks store Time::FrameCount, so being one frame off shows as a wrong number. At 60 fps
// a 1 s tween takes 60 frames. A length that is no multiple of the frame rounds up: for 0.5 s at
// 1/9 s, four frames reach 0.444 s and the fifth passes the end.
struct DurationCase {
    float frame;
    float duration;
    int frames;  // frames until it completes, counting from the first one after creation
};

TEST(TweenTiming, CompletesInTheExpectedFrameOnItsExactEndValue) {
    const DurationCase cases[] = {
        {Frame60, 1.0f, 60}, {Frame60, 0.5f, 30}, {Frame60, 0.25f, 15}, {Frame60, 2.0f, 120},
        {Frame9, 1.0f, 9},   {Frame9, 0.5f, 5},   {Frame9, 2.0f, 18},
    };
    for (const DurationCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << " duration " << c.duration);
        // Puts the frame count back to zero for each case, which lets completedAt be compared with
        // c.frames directly.
        Engine::ResetForTests();
        float value = 0;
        long long completedAt = -1;
        Tween t = Tween::To([&] { return value; }, [&](float v) { value = v; }, 7.5f, c.duration)
                      .SetEase(Ease::Linear)
                      .OnComplete([&] { completedAt = Time::FrameCount(); });
        Frames(c.frames - 1, c.frame);
        EXPECT_TRUE(t.IsActive());
        EXPECT_LT(value, 7.5f);
        Frames(1, c.frame);
        EXPECT_EQ(completedAt, c.frames);
        // Must be exact, even when the last frame overshoots the duration.
        EXPECT_EQ(value, 7.5f);
        EXPECT_FALSE(t.IsActive());
    }
}

// Makes one tween in its first Update and one in its first LateUpdate.
class Starter : public Component {
public:
    // The test sets these pointers before the first frame runs, since Update writes through
    // StartFrame at once.
    long long* UpdateDone = nullptr;
    long long* LateDone = nullptr;
    long long* StartFrame = nullptr;
    void Update() override {
        if (_madeUpdate) return;
        _madeUpdate = true;
        *StartFrame = Time::FrameCount();
        Tween::Float(0, 1, 1, [](float) {}).OnComplete([this] { *UpdateDone = Time::FrameCount(); });
    }
    void LateUpdate() override {
        if (_madeLate) return;
        _madeLate = true;
        Tween::Float(0, 1, 1, [](float) {}).OnComplete([this] { *LateDone = Time::FrameCount(); });
    }

private:
    bool _madeUpdate = false, _madeLate = false;
};

TEST(TweenTiming, TweenMadeInUpdateMovesInThatFrameOneMadeInLateUpdateFromTheNext) {
    long long updateDone = -1, lateDone = -1, startFrame = -1;
    Starter* s = Node::Create("starter")->AddComponent<Starter>();
    s->UpdateDone = &updateDone;
    s->LateDone = &lateDone;
    s->StartFrame = &startFrame;
    Frames(200);
    // Proves that Update ran; the sums below mean nothing while startFrame is still -1.
    ASSERT_GT(startFrame, 0);
    // A 1 s tween made in Update at 60 fps ends in the 60th frame counting its own.
    EXPECT_EQ(updateDone, startFrame + 59);
    // LateUpdate comes after the frame's tweens have advanced, so this one first moves in
    // startFrame + 1 and needs 60 frames from there.
    EXPECT_EQ(lateDone, startFrame + 60);
}

TEST(TweenTiming, TweenMadeByATweenCallbackStartsNextFrame) {
    long long innerStart = -1, outerDone = -1;
    Tween::Float(0, 1, 0.5f, [](float) {}).OnComplete([&] {
        outerDone = Time::FrameCount();
        Tween::Float(0, 1, 1, [](float) {}).OnStart([&] { innerStart = Time::FrameCount(); });
    });
    Frames(40);
    EXPECT_EQ(outerDone, 30);
    // The outer tween ends in frame 30 while tweens are being advanced; the one it makes is not
    // picked up in that same pass.
    EXPECT_EQ(innerStart, 31);
}

TEST(TweenTiming, DelayHoldsTheStartAndValuesAreReadWhenItEnds) {
    float value = 0;
    long long doneAt = -1;
    Tween t = Tween::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f)
                  .SetEase(Ease::Linear)
                  .SetDelay(0.5f)
                  .OnComplete([&] { doneAt = Time::FrameCount(); });
    Frames(20);
    value = 4;  // changed during the delay: the tween must start from here
    Frames(9);
    EXPECT_EQ(value, 4.0f);
    Frames(31);  // frame 60: half of the tween after the 0.5 s delay
    // After 30 frames of delay and 30 of motion, halfway from 4 to 10 is 7. A start value read at
    // creation would give 5.
    EXPECT_NEAR(value, 7.0f, 1e-4);
    Frames(30);
    EXPECT_EQ(doneAt, 90);
    EXPECT_EQ(value, 10.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST(TweenTiming, TimeScaleZeroFreezesScaledTweensButNotUnscaledOnes) {
    float scaled = 0, unscaled = 0;
    Tween s = Tween::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tween u = Tween::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f)
                  .SetEase(Ease::Linear)
                  .SetUpdate(true);
    Frames(15);
    const float frozenAt = scaled;
    EXPECT_NEAR(frozenAt, 0.25f, 1e-5);
    Time::SetTimeScale(0);
    // With the 15 frames before, these 45 complete the unscaled tween's 60, while the scaled one
    // stays at about 0.25.
    Frames(45);
    EXPECT_EQ(scaled, frozenAt);
    EXPECT_TRUE(s.IsActive());
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_FALSE(u.IsActive());
    Time::SetTimeScale(0.5f);
    // At half speed, 0.75 s of tween takes 1.5 s of frames, which is 90.
    Frames(90);  // 0.75 s of scaled time left at half speed
    EXPECT_EQ(scaled, 1.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST(TweenTiming, ZeroLengthTweenCompletesAtItsFirstAdvanceEvenWhilePaused) {
    Time::SetTimeScale(0);
    float value = 0;
    int completed = 0;
    Tween::To([&] { return value; }, [&](float v) { value = v; }, 3.0f, 0).OnComplete([&] { ++completed; });
    // Even a frame with no scaled time ends it; the three after it must not complete it again.
    Frames(1);
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(completed, 1);
    Frames(3);
    EXPECT_EQ(completed, 1);
}

TEST(TweenTiming, PauseHoldsThePlayheadAndPlayResumesIt) {
    float value = 0;
    Tween t = Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    Frames(30);
    EXPECT_NEAR(value, 0.5f, 1e-5);
    EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-5);
    t.Play();
    // The 30 paused frames do not count: 0.5 s before the pause and 0.5 s after it make up the
    // full length.
    Frames(30);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(t.IsActive());
}

}  // namespace
