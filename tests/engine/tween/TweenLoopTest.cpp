// Loops: restart, yo-yo, incremental, endless, and frames that span several loops.
#include <gtest/gtest.h>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenTestSupport.h"

using namespace engine;
using namespace tween_test;

namespace {

struct LoopProbe {
    float Value = 0;
    int Steps = 0;
    int Completes = 0;
    Tween Make(float end, float duration, Ease ease = Ease::Linear) {
        return Tween::To([this] { return Value; }, [this](float v) { Value = v; }, end, duration)
            .SetEase(ease)
            .OnStepComplete([this] { ++Steps; })
            .OnComplete([this] { ++Completes; });
    }
};

TEST(TweenLoops, RestartReplaysFromTheStartEachLoop) {
    LoopProbe p;
    Tween t = p.Make(1, 0.5f).SetLoops(3, LoopType::Restart);
    Frames(40);  // loop 1, a third of the way
    EXPECT_NEAR(p.Value, 1.0f / 3, 1e-4);
    EXPECT_EQ(p.Steps, 1);
    Frames(49);
    EXPECT_TRUE(t.IsActive());
    Frames(1);  // frame 90
    EXPECT_EQ(p.Value, 1.0f);
    EXPECT_EQ(p.Steps, 3);
    EXPECT_EQ(p.Completes, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST(TweenLoops, YoyoRunsOddLoopsBackwardsWithTheEaseMirroredInTime) {
    LoopProbe p;
    p.Make(10, 1, Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
    Frames(15);
    const float forwardQuarter = p.Value;
    Frames(90);  // 1.75 s: a quarter of the way back from the start's point of view
    EXPECT_NEAR(p.Value, forwardQuarter, 1e-3);
    Frames(15);
    EXPECT_EQ(p.Value, 0.0f);  // an even yo-yo ends exactly where it began
    EXPECT_EQ(p.Completes, 1);
    EXPECT_EQ(p.Steps, 2);
}

TEST(TweenLoops, OddYoyoCountEndsOnTheEndValue) {
    LoopProbe p;
    p.Make(10, 0.5f).SetLoops(3, LoopType::Yoyo);
    Frames(45);
    EXPECT_NEAR(p.Value, 5.0f, 1e-3);  // halfway back in loop 1
    Frames(45);
    EXPECT_EQ(p.Value, 10.0f);
    EXPECT_EQ(p.Completes, 1);
}

TEST(TweenLoops, IncrementalCarriesOnFromEachLoopsEnd) {
    LoopProbe p;
    p.Value = 1;
    p.Make(3, 0.5f).SetLoops(3, LoopType::Incremental);  // +2 per loop
    Frames(45);
    EXPECT_NEAR(p.Value, 4.0f, 1e-3);
    Frames(45);
    EXPECT_NEAR(p.Value, 7.0f, 1e-4);
}

TEST(TweenLoops, EndlessLoopsNeverCompleteAndCountEveryLoop) {
    LoopProbe p;
    Tween t = p.Make(1, 0.5f).SetLoops(-1);
    Frames(600);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(p.Steps, 20);
    EXPECT_EQ(p.Completes, 0);
    EXPECT_TRUE(std::isinf(t.Duration()));
    t.Kill();
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(p.Completes, 0);
}

TEST(TweenLoops, OneFrameSpanningSeveralLoopsCountsEachAndLandsRight) {
    LoopProbe p;
    p.Make(1, 0.05f).SetLoops(5, LoopType::Yoyo);  // 0.25 s in all, frames of 1/9 s
    Frames(1, Frame9);
    EXPECT_EQ(p.Steps, 2);
    EXPECT_NEAR(p.Value, 0.2222f, 1e-3);  // 0.0111 s into loop 2 (forward)
    Frames(1, Frame9);
    EXPECT_EQ(p.Steps, 4);
    EXPECT_NEAR(p.Value, 0.4444f, 1e-3);  // 0.0222 s into loop 4 (forward)
    Frames(1, Frame9);
    EXPECT_EQ(p.Steps, 5);
    EXPECT_EQ(p.Completes, 1);
    EXPECT_EQ(p.Value, 1.0f);
}

TEST(TweenLoops, ZeroLoopsPlaysOnce) {
    LoopProbe p;
    p.Make(1, 0.5f).SetLoops(0);
    Frames(30);
    EXPECT_EQ(p.Completes, 1);
    EXPECT_EQ(p.Steps, 1);
}

}  // namespace
