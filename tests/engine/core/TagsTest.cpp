// Interned tags: a name's id is stable and distinct (retagging colliders is covered with
// the contact filter).
#include <gtest/gtest.h>

#include "engine/core/Tags.h"

namespace {

TEST(TagsTest, ANameKeepsOneIdAndDifferentNamesDiffer) {
    const engine::TagId player = engine::Tags::Intern("Player");
    EXPECT_EQ(engine::Tags::Intern(std::string("Play") + "er"), player);
    EXPECT_NE(engine::Tags::Intern("player"), player);
    EXPECT_NE(engine::Tags::Intern("Monster"), player);
    EXPECT_EQ(engine::Tags::Intern(""), 0u);
    EXPECT_NE(player, 0u);
}

}  // namespace
