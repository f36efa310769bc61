/*
 * Ends the life of owners at chosen moments and checks what their ids and weak keys report
 * afterwards. Keeping the owner in std::optional lets one object die and another take its address.
 * Tracked owners are told apart by life, others by address alone.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Lifetime.h"
#include "engine/core/Node.h"
#include "engine/core/WeakKey.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

struct Keeper : Lifetime {};

TEST(Lifetime, IsLiveUntilDestroyedNeverResolvesAsAnObjectAndIsNotCounted) {
    const size_t objects = World::Instance().ObjectCount();
    std::optional<Keeper> keeper(std::in_place);
    const ObjectId id = keeper->LifeId();
    EXPECT_TRUE(ObjectTable::IsLive(id));
    // Being live and being resolvable are separate: the id is valid, but no engine object stands
    // behind it.
    EXPECT_EQ(ObjectTable::Resolve(id), nullptr);
    EXPECT_EQ(World::Instance().ObjectCount(), objects);
    Keeper copy = *keeper;  // another object, with its own id
    EXPECT_FALSE(copy.LifeId() == id);
    keeper.reset();
    EXPECT_FALSE(ObjectTable::IsLive(id));
    EXPECT_TRUE(ObjectTable::IsLive(copy.LifeId()));
}

TEST(WeakKey, FollowsTheLifeOfTrackedOwnersAndTheAddressOfOthers) {
    std::optional<Keeper> slot(std::in_place);
    const Keeper* first = &*slot;
    const WeakKey firstKey(first);
    Node* node = Node::Create("owner");
    const WeakKey nodeKey(node);
    int address = 0;
    const WeakKey addressKey(&address);
    EXPECT_TRUE(firstKey.IsTracked() && nodeKey.IsTracked());
    EXPECT_FALSE(addressKey.IsTracked());

    slot.reset();
    slot.emplace();
    // The checks below prove something only if the new object really sits at the old address,
    // hence the assert.
    ASSERT_EQ(first, &*slot);
    EXPECT_FALSE(firstKey.IsAlive());
    EXPECT_FALSE(firstKey == WeakKey(&*slot));  // the successor at the address is another owner
    EXPECT_TRUE(WeakKey(&*slot).IsAlive());

    node->Destroy();
    EXPECT_TRUE(nodeKey.IsAlive());  // until the end of the frame frees it
    World::Instance().FlushDestroyed();
    EXPECT_FALSE(nodeKey.IsAlive());
    EXPECT_TRUE(addressKey.IsAlive());
    EXPECT_TRUE(addressKey == WeakKey(&address));
}

}  // namespace
