/*
 * Tests the flat overlap check on circles and boxes without any nodes or physics world. A table of
 * shape pairs is run through PlaneShape::Touching in both argument orders, and separate tests
 * cover a turned box's axes and bounds and the detection of non-finite coordinates. Shapes that
 * meet exactly at an edge count as touching.
 */
#include <gtest/gtest.h>

#include "engine/physics/PlaneShape.h"

using engine::PlaneShape;
using engine::Vec2;

namespace {

struct OverlapCase {
    const char* Name;
    PlaneShape A, B;
    bool Expected;
};

PlaneShape Circle(float x, float z, float r) { return PlaneShape::Circle({x, z}, r); }
// Takes half sizes and a yaw in degrees: half sizes 3 and 0.2 describe a box of 6 by 0.4.
PlaneShape Box(float x, float z, float hx, float hz, float yaw = 0) {
    return PlaneShape::BoxYaw({x, z}, {hx, hz}, yaw);
}

// Several cases have overlapping bounds but disjoint shapes, so only the exact test
// can get them right.
const OverlapCase kCases[] = {
    {"circles touching exactly", Circle(0, 0, 0.5f), Circle(1, 0, 0.5f), true},
    {"circles just apart", Circle(0, 0, 0.5f), Circle(1.01f, 0, 0.5f), false},
    {"circle inside circle", Circle(0, 0, 2), Circle(0.3f, 0.2f, 0.1f), true},
    {"circle off a box corner", Circle(1.5f, 1.5f, 0.7f), Box(0, 0, 1, 1), false},
    {"circle over a box corner", Circle(1.5f, 1.5f, 0.71f), Box(0, 0, 1, 1), true},
    {"circle beside a box edge", Circle(0, 1.2f, 0.21f), Box(0, 0, 3, 1), true},
    {"circle in a turned box's tip", Circle(1.3f, 0, 0.05f), Box(0, 0, 1, 1, 45), true},
    {"circle off a turned box's edge", Circle(1, 1, 0.2f), Box(0, 0, 1, 1, 45), false},
    {"circle on a long turned box", Circle(2.1f, -2.1f, 0.1f), Box(0, 0, 3, 0.2f, 45), true},
    {"circle beside the same box turned the other way", Circle(2.1f, 2.1f, 0.1f), Box(0, 0, 3, 0.2f, 45), false},
    {"point inside a box", Circle(0.2f, 0.3f, 0), Box(0, 0, 1, 1), true},
    {"boxes overlapping", Box(0, 0, 1, 1), Box(1.5f, 0.5f, 1, 1), true},
    {"boxes sharing an edge", Box(0, 0, 1, 1), Box(2, 0, 1, 1), true},
    {"boxes apart", Box(0, 0, 1, 1), Box(2.01f, 0, 1, 1), false},
    {"turned box's tip inside a box", Box(0, 0, 1, 1), Box(2.3f, 0, 1, 1, 45), true},
    {"turned box near a corner, separated", Box(0, 0, 1, 1), Box(2.2f, 2.2f, 1, 1, 45), false},
    {"turned box near a corner, touching", Box(0, 0, 1, 1), Box(1.6f, 1.6f, 1, 1, 45), true},
    {"crossed thin boxes", Box(0, 0, 2, 0.1f), Box(0, 0, 2, 0.1f, 90), true},
    {"parallel thin turned boxes apart", Box(0, 0, 2, 0.1f, 30), Box(0.2f, 0.35f, 2, 0.1f, 30), false},
    {"box inside a box", Box(0, 0, 3, 3, 10), Box(0.5f, 0.5f, 0.2f, 0.2f, 70), true},
};

class PlaneShapeOverlap : public testing::TestWithParam<OverlapCase> {};

// The swapped call matters for mixed pairs, where circle against box and box against circle must
// agree. As an example of a close case, a circle at (1.5, 1.5) is about 0.7071 from the corner (1,
// 1), so radius 0.7 misses and 0.71 touches.
TEST_P(PlaneShapeOverlap, MatchesGeometryInBothArgumentOrders) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(PlaneShape::Touching(c.A, c.B), c.Expected) << c.Name;
    EXPECT_EQ(PlaneShape::Touching(c.B, c.A), c.Expected) << c.Name << " (swapped)";
}

// GoogleTest numbers these cases by default, which is why the checks above print the row's name on
// failure.
INSTANTIATE_TEST_SUITE_P(Cases, PlaneShapeOverlap, testing::ValuesIn(kCases));

TEST(PlaneShape, TurnedBoxBoundsEncloseItsCorners) {
    PlaneShape box = Box(1, 2, 2, 0.5f, 30);
    // +Y turns +X toward -Z: the local X axis points to (cos 30°, -sin 30°).
    EXPECT_NEAR(box.AxisX.x, 0.8660254f, 1e-5f);
    EXPECT_NEAR(box.AxisX.y, -0.5f, 1e-5f);
    EXPECT_NEAR(box.AxisZ.x, 0.5f, 1e-5f);
    EXPECT_NEAR(box.AxisZ.y, 0.8660254f, 1e-5f);
    // Each extent adds both half sizes, weighted by how far their axes lean along that world axis:
    // ex is about 1.732 + 0.25 = 1.982 and ez about 1 + 0.433 = 1.433. Around the centre (1, 2), X
    // therefore runs from about -0.982 to 2.982.
    float ex = 2 * 0.8660254f + 0.5f * 0.5f, ez = 2 * 0.5f + 0.5f * 0.8660254f;
    EXPECT_NEAR(box.Bounds.Min.x, 1 - ex, 1e-5f);
    EXPECT_NEAR(box.Bounds.Max.x, 1 + ex, 1e-5f);
    EXPECT_NEAR(box.Bounds.Min.y, 2 - ez, 1e-5f);
    EXPECT_NEAR(box.Bounds.Max.y, 2 + ez, 1e-5f);
}

TEST(PlaneShape, NonFiniteShapesAreFlagged) {
    // Large coordinates are still finite and must not be flagged; only NaN and infinity are.
    EXPECT_TRUE(Circle(1e6f, -1e6f, 1).IsFinite());
    EXPECT_FALSE(Circle(NAN, 0, 1).IsFinite());
    EXPECT_FALSE(Box(0, INFINITY, 1, 1).IsFinite());
}

}  // namespace
