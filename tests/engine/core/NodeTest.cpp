#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(RotationTest, SensesOfTheAxes) {
    // +Y turns +X toward -Z; +Z turns +X toward +Y; +X turns +Y toward +Z.
    ExpectNear(Quat::Euler(0, 90, 0) * Vec3{1, 0, 0}, {0, 0, -1});
    ExpectNear(Quat::Euler(0, 0, 90) * Vec3{1, 0, 0}, {0, 1, 0});
    ExpectNear(Quat::Euler(90, 0, 0) * Vec3{0, 1, 0}, {0, 0, 1});
}

TEST(RotationTest, EulerAnglesRoundTrip) {
    const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {0, 270, 0}, {45, 0, 315}, {350, 100, 5}};
    for (Vec3 c : cases) {
        Vec3 back = Quat::Euler(c).EulerAngles();
        Quat a = Quat::Euler(c), b = Quat::Euler(back);
        // Same rotation (q and -q are equal rotations).
        float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
        EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-4f) << c.x << "," << c.y << "," << c.z;
    }
}

TEST(NodeTest, WorldTransformFollowsParentChain) {
    Node* parent = Node::Create("p");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalEulerAngles({0, 90, 0});
    parent->SetLocalScale({2, 2, 2});
    Node* child = Node::Create("c", parent);
    child->SetLocalPosition({1, 0, 0});
    ExpectNear(child->Position(), {10, 0, -2});
    // Moving the parent moves the cached child too.
    parent->SetLocalPosition({0, 0, 0});
    ExpectNear(child->Position(), {0, 0, -2});
    child->SetPosition({3, 0, 4});
    ExpectNear(child->Position(), {3, 0, 4});
    ExpectNear(parent->InverseTransformPoint(child->Position()), child->LocalPosition());
}

// A move marks only the moved node: whatever is read below it, in whatever order and
// however many moves later, must still see the whole chain as it is now.
TEST(NodeTest, DescendantsSeeAncestorMovesWhateverTheOrderOfReads) {
    Node* root = Node::Create("root");
    Node* mid = Node::Create("mid", root);
    Node* leaf = Node::Create("leaf", mid);
    mid->SetLocalPosition({1, 0, 0});
    leaf->SetLocalPosition({0, 0, 1});
    ExpectNear(leaf->Position(), {1, 0, 1});
    // Two moves of the root with nothing read in between.
    root->SetLocalPosition({5, 0, 0});
    root->SetLocalPosition({7, 0, 0});
    ExpectNear(leaf->Position(), {8, 0, 1});
    // The middle read first renews its cache; the leaf must still notice.
    root->SetLocalScale({2, 2, 2});
    ExpectNear(mid->Position(), {9, 0, 0});
    ExpectNear(leaf->Position(), {9, 0, 2});
    // A rotation read through the leaf alone.
    root->SetLocalEulerAngles({0, 90, 0});
    ExpectNear(leaf->Rotation() * Vec3{1, 0, 0}, {0, 0, -1});
    ExpectNear(leaf->Position(), {7 + 2, 0, -2});
    // A new parent whose cache is as fresh as the old one's.
    Node* other = Node::Create("other");
    other->SetLocalPosition({0, 3, 0});
    ExpectNear(other->Position(), {0, 3, 0});
    leaf->SetParent(other);
    ExpectNear(leaf->Position(), {0, 3, 1});
    // Moving the old chain leaves the leaf alone; moving the new parent does not.
    root->SetLocalPosition({100, 0, 0});
    ExpectNear(leaf->Position(), {0, 3, 1});
    other->SetPosition({1, 1, 1});
    ExpectNear(leaf->Position(), {1, 1, 2});
}

TEST(NodeTest, SetParentKeepsWorldTransformWhenAsked) {
    Node* a = Node::Create("a");
    a->SetLocalPosition({5, 0, 5});
    a->SetLocalEulerAngles({0, 45, 0});
    Node* b = Node::Create("b");
    b->SetLocalPosition({1, 2, 3});
    b->SetParent(a, true);
    ExpectNear(b->Position(), {1, 2, 3});
    b->SetParent(nullptr, false);
    ExpectNear(b->Position(), b->LocalPosition());
    EXPECT_EQ(World::Instance().RootCount(), 2);
}

TEST(NodeTest, RefusesToBecomeItsOwnDescendant) {
    Node* a = Node::Create("a");
    Node* b = Node::Create("b", a);
    a->SetParent(b);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(b->Parent(), a);
}

TEST(NodeTest, FindAndPathsAndSiblingOrder) {
    Node* root = Node::Create("root");
    Node* ui = Node::Create("UI", root);
    Node* btn = Node::Create("Btn", ui);
    Node* other = Node::Create("Other", root);
    EXPECT_EQ(root->Find("UI/Btn"), btn);
    EXPECT_EQ(root->Find("UI/Missing"), nullptr);
    EXPECT_EQ(btn->PathFrom(root), "UI/Btn");
    EXPECT_EQ(World::Instance().Find("root/UI/Btn"), btn);
    EXPECT_EQ(other->SiblingIndex(), 1);
    other->SetAsFirstSibling();
    EXPECT_EQ(root->Child(0), other);
    EXPECT_EQ(ui->SiblingIndex(), 1);
}

class Marker : public Component {};

TEST(NodeTest, GetComponentInChildrenSkipsInactiveUnlessAsked) {
    Node* root = Node::Create("root");
    Node* hidden = Node::Create("hidden", root);
    hidden->AddComponent<Marker>();
    hidden->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Marker>(true), nullptr);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 1u);
}

}  // namespace
