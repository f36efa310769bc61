// The fight's collision matrix: the contacts the fight's handlers need touch, the crowds
// nobody listens to do not.
#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "fight/FightSetup.h"

namespace {

TEST(FightCollisionMatrix, TouchesWhatTheFightListensToAndNothingElse) {
    FightSetup::ApplyCollisionMatrix();
    const engine::PhysicsWorld& world = engine::PhysicsWorld::Instance();
    struct Case {
        const char *A, *B;
        bool Touch;
    } cases[] = {
        // the tank's hits, the bullets' hits, the pickup area's gems and drops
        {"Player", "Monster", true}, {"Bullet", "Monster", true}, {"", "Pickup", true},
        // crowds of one kind, and pairs whose handlers ignore each other
        {"Monster", "Monster", false}, {"Pickup", "Pickup", false}, {"Bullet", "Bullet", false},
        {"Monster", "Pickup", false},  {"Bullet", "Pickup", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(world.TagsCollide(c.A, c.B), c.Touch) << c.A << " / " << c.B;
        EXPECT_EQ(world.TagsCollide(c.B, c.A), c.Touch) << c.B << " / " << c.A;
    }
}

}  // namespace
