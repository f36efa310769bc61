#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/UniformGrid.h"

using namespace engine;

namespace {

// How often item appears across every bucket.
int Entries(const UniformGrid& grid, uint32_t item) {
    int n = 0;
    for (uint32_t bucket : grid.Occupied())
        for (const uint32_t* e = grid.BucketBegin(bucket); e != grid.BucketEnd(bucket); ++e) n += *e == item;
    return n;
}

// A range wider than the grid covers each bucket of that axis once, also when the grid is
// too small for the 2 × 2 fast path to find distinct buckets.
TEST(UniformGridTest, RangeWiderThanTheGridIsEnteredOncePerBucket) {
    struct Case {
        int Side;
        CellRange Range;
        int Expected;
    } cases[] = {
        {1, {0, 0, 1, 1}, 1}, {1, {0, 0, 2, 1}, 1}, {1, {5, -3, 2, 2}, 1}, {1, {0, 0, 7, 3}, 1},
        {2, {0, 0, 2, 2}, 4}, {2, {-1, 0, 2, 1}, 2}, {2, {0, 0, 3, 1}, 2}, {4, {3, 3, 2, 2}, 4},
    };
    for (const Case& c : cases) {
        UniformGrid grid;
        grid.Build(c.Side, {0}, {c.Range});
        EXPECT_EQ(grid.EntryCount(), static_cast<size_t>(c.Expected)) << "side " << c.Side << " count "
                                                                      << c.Range.CountX << "x" << c.Range.CountZ;
        EXPECT_EQ(Entries(grid, 0), c.Expected);
        EXPECT_EQ(grid.Occupied().size(), static_cast<size_t>(c.Expected));
    }
}

}  // namespace
