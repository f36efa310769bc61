/*
 * Checks the easing curves as plain functions of normalised time, with no engine or frames
 * involved. A table holds the expected midpoint of each curve, and one test walks it to check the
 * ends, the clamping and the middle. Further tests check that in and out curves mirror each other,
 * that the back curves overshoot, and that an unknown curve falls back to linear.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Easing.h"

using engine::Ease;
using engine::Easing;

namespace {

struct MidCase {
    Ease ease;
    double mid;  // value at t = 0.5
};

// Midpoints follow from the curve formulas: InQuad is 0.5 squared, 0.25; InExpo is 2 to the power
// -5, 0.03125. Each out value is 1 minus its in value, and the InOut curves all cross at 0.5.
const MidCase MidCases[] = {
    {Ease::Linear, 0.5},        {Ease::InSine, 1 - std::sqrt(0.5)}, {Ease::OutSine, std::sqrt(0.5)},
    {Ease::InOutSine, 0.5},     {Ease::InQuad, 0.25},               {Ease::OutQuad, 0.75},
    {Ease::InOutQuad, 0.5},     {Ease::InCubic, 0.125},             {Ease::OutCubic, 0.875},
    {Ease::InOutCubic, 0.5},    {Ease::InQuart, 0.0625},            {Ease::OutQuart, 0.9375},
    {Ease::InOutQuart, 0.5},    {Ease::InQuint, 0.03125},           {Ease::OutQuint, 0.96875},
    {Ease::InOutQuint, 0.5},    {Ease::InExpo, 0.03125},            {Ease::OutExpo, 0.96875},
    {Ease::InOutExpo, 0.5},     {Ease::InCirc, 1 - std::sqrt(0.75)}, {Ease::OutCirc, std::sqrt(0.75)},
    {Ease::InOutCirc, 0.5},     {Ease::InBack, -0.0876975},         {Ease::OutBack, 1.0876975},
    {Ease::InOutBack, 0.5},     {Ease::InElastic, -0.015625},       {Ease::OutElastic, 1.015625},
    {Ease::InOutElastic, 0.5},  {Ease::InBounce, 0.234375},         {Ease::OutBounce, 0.765625},
    {Ease::InOutBounce, 0.5},
};

TEST(Easing, EveryCurveIsExactAtTheEndsAndRightAtTheMiddle) {
    // Fails the build when a curve is added to the enum without a row here.
    static_assert(sizeof(MidCases) / sizeof(MidCases[0]) == static_cast<size_t>(Ease::Count));
    for (const MidCase& c : MidCases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        // Compared exactly: an exponential curve left at 2 to the power -10 for t = 0 would fail.
        EXPECT_EQ(Easing::Evaluate(c.ease, 0), 0.0);
        EXPECT_EQ(Easing::Evaluate(c.ease, 1), 1.0);
        EXPECT_EQ(Easing::Evaluate(c.ease, -0.5), 0.0);  // clamped
        EXPECT_EQ(Easing::Evaluate(c.ease, 1.5), 1.0);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5), c.mid, 1e-6);
    }
}

TEST(Easing, InCurvesMirrorTheirOutCurves) {
    const Ease pairs[][2] = {{Ease::InSine, Ease::OutSine},   {Ease::InQuad, Ease::OutQuad},
                             {Ease::InCubic, Ease::OutCubic}, {Ease::InQuart, Ease::OutQuart},
                             {Ease::InQuint, Ease::OutQuint}, {Ease::InExpo, Ease::OutExpo},
                             {Ease::InCirc, Ease::OutCirc},   {Ease::InBack, Ease::OutBack},
                             {Ease::InElastic, Ease::OutElastic}, {Ease::InBounce, Ease::OutBounce}};
    for (auto& p : pairs)
        for (double t : {0.1, 0.3, 0.7, 0.9}) {
            SCOPED_TRACE(static_cast<int>(p[0]));
            // For InQuad at t = 0.3 this compares 0.09 with 1 - OutQuad(0.7) = 1 - 0.91.
            EXPECT_NEAR(Easing::Evaluate(p[0], t), 1 - Easing::Evaluate(p[1], 1 - t), 1e-9);
        }
}

TEST(Easing, BackSwingsPastTheEndsAndItsOvershootShapesIt) {
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.2), 0.0);
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.8), 1.0);
    // Without overshoot the in-back curve is the plain cubic.
    EXPECT_NEAR(Easing::Evaluate(Ease::InBack, 0.4, 0.0), Easing::Evaluate(Ease::InCubic, 0.4), 1e-12);
}

TEST(Easing, UnknownValueReadsAsLinear) {
    // 999 is no named curve, so the result must be t itself.
    EXPECT_DOUBLE_EQ(Easing::Evaluate(static_cast<Ease>(999), 0.3), 0.3);
}

}  // namespace
