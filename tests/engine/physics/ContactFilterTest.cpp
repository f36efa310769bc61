/*
 * Tests which collider pairs may touch, as decided by a matrix of tag pairs, and what the world
 * answers when queried directly. MakeCircle gives its nodes a TriggerLog that writes to one shared
 * log, and TakeLines empties that log, so a test drains it before the step it wants to look at.
 * Tag and matrix changes show up in contact events at the next step. OverlapCircle reads current
 * positions, while IsTouching relies on contacts found by the last step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TriggerLog.h"

using namespace engine;
using namespace physics_test;
using Lines = std::vector<std::string>;

namespace {

void StepFrame() { Engine::Step(1.0f / 60.0f); }

TEST(ContactFilter, DefaultMatrixTouchesEverythingUntilAPairIsSwitchedOff) {
    PhysicsWorld::Instance().SetTagsCollide("Pickup", "Pickup", false);
    struct Case {
        const char *A, *B;
        bool Touch;
    } cases[] = {
        {"Monster", "Monster", true}, {"Pickup", "Pickup", false}, {"Monster", "Player", true},
        {"Pickup", "", true},         {"", "", true},              {"Monster", "Pickup", true},
    };
    for (const Case& c : cases) {
        TakeLines();
        Node* a = MakeCircle("a", 0, 0, 0.5f, c.A);
        Node* b = MakeCircle("b", 0.5f, 0, 0.5f, c.B);
        StepFrame();
        // A touching pair logs one enter line per side, hence two lines or none.
        EXPECT_EQ(TakeLines().size(), c.Touch ? 2u : 0u) << c.A << " / " << c.B;
        // Asked with the tags swapped, since the matrix must give the same answer both ways.
        EXPECT_EQ(PhysicsWorld::Instance().TagsCollide(c.B, c.A), c.Touch);
        a->Destroy();
        b->Destroy();
        // Lets the destroyed pair leave the world before the next case puts new circles in the
        // same place.
        StepFrame();
    }
}

TEST(ContactFilter, MatrixChangesApplyToTagsSeenBeforeAndAfter) {
    PhysicsWorld& world = PhysicsWorld::Instance();
    MakeCircle("m1", 0, 0, 0.5f, "Monster");
    MakeCircle("m2", 0.5f, 0, 0.5f, "Monster");
    world.SetTagsCollide("Monster", "Monster", true);
    // The bullet overlaps m1 (distance 0.5, radii adding up to 1), so only this setting, made
    // before any collider carries the tag, keeps it out of the log.
    world.SetTagsCollide("Bullet", "Monster", false);  // "Bullet" has no layer yet
    MakeCircle("b", -0.5f, 0, 0.5f, "Bullet");
    StepFrame();
    EXPECT_EQ(TakeLines(), (Lines{"m1 enter m2", "m2 enter m1"}));
}

TEST(ContactFilter, TagChangeEndsAContactAtTheNextStep) {
    Node* a = MakeCircle("a", 0, 0, 0.5f, "Monster");
    MakeCircle("b", 0.5f, 0, 0.5f, "Player");
    StepFrame();
    TakeLines();
    a->SetTag("Player");
    a->SetTag("Monster");  // back within the frame: nothing changes
    StepFrame();
    EXPECT_EQ(TakeLines(), (Lines{"a stay b", "b stay a"}));
    a->SetTag("Pickup");
    StepFrame();
    EXPECT_EQ(TakeLines(), (Lines{"a stay b", "b stay a"}));  // Pickup–Player touch too
    // Nothing moves here, so the exits below come from the matrix change alone.
    PhysicsWorld::Instance().SetTagsCollide("Pickup", "Player", false);
    StepFrame();
    EXPECT_EQ(TakeLines(), (Lines{"a exit b", "b exit a"}));
}

TEST(PhysicsQuery, OverlapCircleSeesCollidersAsTheyAreNowInRegistrationOrder) {
    PhysicsWorld& world = PhysicsWorld::Instance();
    Node* far = MakeCircle("far", 10, 0, 0.5f, "Monster");
    Node* near = MakeCircle("near", 0.8f, 0, 0.5f, "Monster");
    Node* box = Node::Create("box");
    box->AddComponent<BoxCollider>()->Size = {4, 1, 0.2f};
    box->SetLocalEulerAngles({0, 90, 0});  // long along Z: reaches the query only when turned
    box->SetLocalPosition({0.35f, 0, 1.5f});
    MakeCircle("off", 0, 0, 0.5f, "Monster")->SetActive(false);
    StepFrame();
    auto names = [](const std::vector<Collider*>& cs) {
        Lines out;
        for (Collider* c : cs) out.push_back(NameOf(c));
        return out;
    };
    // The near circle is 0.8 away, within 0.4 + 0.5. The turned box covers X from 0.25 to 0.45 and
    // Z from -0.5 to 3.5, so the query reaches it; unturned, its Z would start at 1.4.
    EXPECT_EQ(names(world.OverlapCircle({0, 0, 0}, 0.4f)), (Lines{"near", "box"}));
    EXPECT_EQ(names(world.OverlapCircle({0, 0, 0}, 0.4f, "Monster")), (Lines{"near"}));
    far->SetLocalPosition({0.3f, 0, 0.3f});  // moved since the step
    near->SetActive(false);
    // No step has run since the changes, yet the moved circle is found and the inactive one is
    // left out. The query's height of 5 makes no difference.
    EXPECT_EQ(names(world.OverlapCircle({0, 5, 0}, 0.4f, "Monster")), (Lines{"far"}));
}

TEST(PhysicsQuery, IsTouchingFollowsTheLastStep) {
    PhysicsWorld& world = PhysicsWorld::Instance();
    Node* a = MakeCircle("a", 0, 0, 0.5f);
    Node* b = MakeCircle("b", 0.5f, 0, 0.5f);
    auto* ca = a->GetComponent<Collider>();
    auto* cb = b->GetComponent<Collider>();
    EXPECT_FALSE(world.IsTouching(ca, cb));
    StepFrame();
    EXPECT_TRUE(world.IsTouching(ca, cb));
    EXPECT_TRUE(world.IsTouching(cb, ca));
    b->SetActive(false);
    // Deactivating ends the answer at once, without waiting for a step to report the exit.
    EXPECT_FALSE(world.IsTouching(ca, cb));
    b->SetActive(true);
    EXPECT_FALSE(world.IsTouching(ca, cb)) << "a new registration has not touched yet";
    StepFrame();
    EXPECT_TRUE(world.IsTouching(ca, cb));
    EXPECT_EQ(world.ContactCount(), 1);
}

}  // namespace
