/*
 * Draws many values from the shared generator and checks their bounds, their repeatability after
 * seeding and their spread over the disc.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Random.h"

using namespace engine;

namespace {

TEST(RandomTest, IntegerRangesExcludeTheUpperBound) {
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        int v = Random::Range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(Random::Range(7, 7), 7);
    // An empty or reversed integer range yields the first argument.
    EXPECT_EQ(Random::Range(7, 3), 7);
    for (int i = 0; i < 1000; ++i) {
        int v = Random::Range(-360, 360);
        ASSERT_GE(v, -360);
        ASSERT_LT(v, 360);
    }
}

TEST(RandomTest, FloatRangesStayInsideBothBounds) {
    // Both start beyond the opposite end of the range, so the first draw replaces them.
    float lo = 10, hi = -10;
    for (int i = 0; i < 20000; ++i) {
        float v = Random::Range(2.72f, 4.0f);
        ASSERT_GE(v, 2.72f);
        ASSERT_LE(v, 4.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 2.73f);
    EXPECT_GT(hi, 3.99f);
    EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
}

TEST(RandomTest, SameSeedSameSequence) {
    auto draw = [] {
        std::vector<float> v;
        // Mixes integer and float draws, so one seed must fix both kinds.
        for (int i = 0; i < 50; ++i) v.push_back(Random::Range(0, 1000) + Random::Value());
        return v;
    };
    Random::Seed(42);
    auto a = draw();
    Random::Seed(43);
    auto b = draw();
    Random::Seed(42);
    EXPECT_EQ(draw(), a);
    EXPECT_NE(a, b);
}

TEST(RandomTest, UnitCircleIsUniformOverTheDisc) {
    int inner = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        Vec2 p = Random::InsideUnitCircle();
        ASSERT_LE(p.SqrMagnitude(), 1.0f + 1e-5f);
        if (p.SqrMagnitude() < 0.25f) ++inner;  // radius 0.5 holds a quarter of the area
    }
    // A radius drawn uniformly would put about half the points inside. The tolerance is over six
    // standard deviations, since sqrt(0.25 * 0.75 / 20000) is about 0.003.
    EXPECT_NEAR(inner / double(n), 0.25, 0.02);
}

}  // namespace
