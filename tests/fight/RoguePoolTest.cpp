// The weighted pool behind the run's draws: its iteration order (which the draws depend
// on), its total, and where a weighted walk lands.
#include <gtest/gtest.h>

#include "fight/RoguePool.h"

namespace {

using Ids = std::vector<int32_t>;

TEST(RoguePoolTest, AnIdAddedAfterRemovalsTakesTheMostRecentlyFreedPlace) {
    RoguePool<int32_t> pool;
    for (int32_t id : {1, 2, 3, 4, 5}) EXPECT_TRUE(pool.Add(id, id * 10));
    EXPECT_FALSE(pool.Add(3, 99));  // held once, weight unchanged
    EXPECT_EQ(pool.TotalWeight(), 150);

    pool.Remove(2);
    pool.Remove(4);
    EXPECT_FALSE(pool.Remove(4));
    EXPECT_EQ(pool.Ids(), (Ids{1, 3, 5}));
    EXPECT_EQ(pool.TotalWeight(), 90);

    pool.Add(6, 1);  // into 4's place, the last freed
    pool.Add(7, 1);  // into 2's place
    pool.Add(8, 1);  // no freed place left: at the end
    EXPECT_EQ(pool.Ids(), (Ids{1, 7, 3, 6, 5, 8}));
    EXPECT_EQ(pool.Count(), 6);
    EXPECT_EQ(pool.TotalWeight(), 93);
}

TEST(RoguePoolTest, ClearForgetsTheFreedPlacesToo) {
    RoguePool<float> pool;
    pool.Add(1, 0.5f);
    pool.Add(2, 0.25f);
    pool.Remove(1);
    pool.Clear();
    EXPECT_TRUE(pool.Empty());
    EXPECT_EQ(pool.TotalWeight(), 0.0f);
    pool.Add(9, 1);
    pool.Add(8, 1);
    EXPECT_EQ(pool.Ids(), (Ids{9, 8}));
}

TEST(RoguePoolTest, AWalkTakesTheFirstIdWhoseRunningSumExceedsTheValue) {
    RoguePool<float> pool;
    pool.Add(1, 2);
    pool.Add(2, 0);  // weighs nothing: never taken
    pool.Add(3, 3);
    struct Case {
        float below;
        std::optional<int32_t> id;
    };
    for (const Case& c : {Case{0, 1}, Case{1.99f, 1}, Case{2, 3}, Case{4.99f, 3}, Case{5, std::nullopt}}) {
        SCOPED_TRACE(c.below);
        EXPECT_EQ(pool.Pick(c.below), c.id);
    }
    EXPECT_EQ(RoguePool<int32_t>().Pick(0), std::nullopt);
}

}  // namespace
