/*
 * Checks how circle and box colliders turn a node's transform into the flat shape that physics
 * works with. Each of the geometry tests places nodes, adds a collider and reads WorldShape(),
 * which drops height: a Vec2 here holds world X in x and world Z in y. The template tests reach
 * the same colliders through JSON, so they also cover component registration, field values and the
 * radius limits applied while parsing.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

void ExpectVec2(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

// The radius is multiplied by the larger absolute X or Z scale of parent and child combined. In
// the last case X gives 2 * 1.5 = 3 and Z gives 2 * -1 = -2, so 0.25 becomes 0.25 * 3 = 0.75.
TEST(ColliderShape, CircleRadiusTakesTheLargerPlaneScaleAndIgnoresMirroringAndY) {
    struct Case {
        Vec3 ParentScale, Scale;
        float Radius, Expected;
    } cases[] = {
        {{1, 1, 1}, {1, 1, 1}, 0.5f, 0.5f},
        {{1, 1, 1}, {2, 9, 0.5f}, 0.5f, 1.0f},
        {{1, 1, 1}, {0.5f, 9, 3}, 0.5f, 1.5f},
        {{-2, 1, 1}, {1, 1, 1}, 0.5f, 1.0f},
        {{2, 1, 2}, {1.5f, 1, -1}, 0.25f, 0.75f},
    };
    for (const Case& c : cases) {
        Node* parent = Node::Create("parent");
        parent->SetLocalScale(c.ParentScale);
        Node* node = Node::Create("child", parent);
        node->SetLocalScale(c.Scale);
        auto* circle = node->AddComponent<CircleCollider>();
        circle->Radius = c.Radius;
        EXPECT_NEAR(circle->WorldShape().Radius, c.Expected, 1e-5f);
        parent->Destroy();
    }
}

TEST(ColliderShape, CentreOffsetMovesTurnsAndScalesWithTheNode) {
    Node* parent = Node::Create("parent");
    parent->SetLocalPosition({10, 5, -2});
    parent->SetLocalEulerAngles({0, 90, 0});  // local +X now points to world -Z
    Node* node = Node::Create("child", parent);
    node->SetLocalScale({2, 1, 1});
    auto* circle = node->AddComponent<CircleCollider>();
    circle->Center = {1, 7, 0};
    // The scaled offset is 2 along local X, which the parent's turn sends to -Z: -2 - 2 = -4. The
    // offset's 7 on Y has no effect.
    ExpectVec2(circle->WorldShape().Center, {10, -4});
    // Mirroring on X mirrors the offset.
    node->SetLocalScale({-2, 1, 1});
    ExpectVec2(circle->WorldShape().Center, {10, 0});
}

TEST(ColliderShape, BoxSizeScalesPerAxisAndTurnsWithTheWorldRotationAboutY) {
    Node* parent = Node::Create("parent");
    parent->SetLocalEulerAngles({0, 20, 0});
    Node* node = Node::Create("child", parent);
    node->SetLocalEulerAngles({0, 10, 0});
    node->SetLocalScale({2, 5, -3});
    auto* box = node->AddComponent<BoxCollider>();
    box->Size = {1, 100, 0.5f};
    PlaneShape s = box->WorldShape();
    // Half of each scaled side, with the sign dropped: 1 * 2 / 2 = 1 and 0.5 * 3 / 2 = 0.75. The
    // yaws of parent and child add up to the 30 degrees used below.
    ExpectVec2(s.HalfSize, {1, 0.75f});
    ExpectVec2(s.AxisX, {std::cos(30 * Deg2Rad), -std::sin(30 * Deg2Rad)});
    ExpectVec2(s.AxisZ, {std::sin(30 * Deg2Rad), std::cos(30 * Deg2Rad)});
}

TEST(ColliderShape, BoxWhoseXAxisIsVerticalFollowsItsZAxis) {
    Node* node = Node::Create("n");
    node->SetLocalEulerAngles({0, 30, 90});  // roll first: local X points straight up
    auto* box = node->AddComponent<BoxCollider>();
    PlaneShape s = box->WorldShape();
    Vec3 fwd = node->Forward();
    // A vertical X axis leaves no direction in the plane, so the heading has to come from the
    // projected forward vector.
    ExpectVec2(s.AxisZ, Vec2{fwd.x, fwd.z}.Normalized());
}

TEST(ColliderShape, TemplatesBuildCollidersByNameWithTheirFields) {
    PhysicsWorld::RegisterComponents();
    auto tmpl = Template::Parse(R"({
        "name": "Gem", "tag": "Pickup", "position": [2, 0, 3],
        "components": [ { "type": "CircleCollider", "fields": { "Radius": 0.25, "Center": [0, 0, 1] } } ],
        "children": [ { "name": "Zone", "rotation": [0, 90, 0],
            "components": [ { "type": "BoxCollider", "fields": { "Size": [2, 1, 0.5] } } ] } ] })",
                                "gem");
    ASSERT_TRUE(tmpl);
    Node* gem = tmpl->Instantiate();
    auto* circle = gem->GetComponent<CircleCollider>();
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->Tag(), "Pickup");
    PlaneShape c = circle->WorldShape();
    EXPECT_FLOAT_EQ(c.Radius, 0.25f);
    // Node position (2, 3) plus the offset of 1 along Z.
    ExpectVec2(c.Center, {2, 4});
    auto* box = gem->Find("Zone")->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    ExpectVec2(box->WorldShape().HalfSize, {1, 0.25f});
    Engine::Step(1.0f / 60.0f);
    EXPECT_EQ(PhysicsWorld::Instance().ColliderCount(), 2);
    // The turned box spans Z from 2 to 4 and so reaches the circle's centre. Without the child's
    // rotation it would end at 3.25, short of the circle's edge at 3.75.
    EXPECT_TRUE(PhysicsWorld::Instance().IsTouching(circle, box));
}

// A collider radius beyond the map's own size is a damaged template, rejected at load.
TEST(ColliderShape, ATemplateColliderRadiusOutsideZeroTo1000FailsTheTemplate) {
    PhysicsWorld::RegisterComponents();
    auto gem = [](const std::string& radius) {
        return R"({"components": [{"type": "CircleCollider", "fields": {"Radius": )" + radius + "}}]}";
    };
    // 1e30 still fits in a float, so it is the range check that must reject it. Both limits
    // themselves are accepted.
    for (const char* radius : {"-0.5", "1000.5", "1e30"}) EXPECT_FALSE(Template::Parse(gem(radius), "gem")) << radius;
    for (const char* radius : {"0", "1000"}) EXPECT_TRUE(Template::Parse(gem(radius), "gem")) << radius;
}

}  // namespace
