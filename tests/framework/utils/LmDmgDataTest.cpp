/*
 * Checks the plain record that describes one hit: its defaults, the values its constructor takes,
 * and the numbers behind its damage kinds. The source is held so that it reads empty after the
 * dealer is gone, which lets a hit outlive the bullet that caused it.
 */
#include <gtest/gtest.h>

#include <utility>

#include "engine/Engine.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "framework/utils/LmDmgData.h"

namespace {

class Bullet : public engine::Component {};

TEST(LmDmgData, StartsAsAnOrdinaryHitThatPlaysTheHurtAnimation) {
    LmDmgData hit;
    EXPECT_FALSE(hit.DmgSrc);
    EXPECT_EQ(hit.Dmg, 0);
    EXPECT_EQ(hit.DmgType, LmEDmgType::Normal);
    EXPECT_TRUE(hit.PlayAnimHurt);
}

TEST(LmDmgData, TheSourceReadsEmptyOnceTheDealerIsFreed) {
    engine::Node* node = engine::Node::Create("Bullet");
    Bullet* bullet = node->AddComponent<Bullet>();
    LmDmgData hit(bullet, 12, LmEDmgType::Crit);
    EXPECT_EQ(hit.DmgSrc.Get(), bullet);
    EXPECT_EQ(hit.Dmg, 12);
    EXPECT_EQ(hit.DmgType, LmEDmgType::Crit);
    EXPECT_TRUE(hit.PlayAnimHurt);
    // The source is checked after a further frame, so the test does not require it to read empty
    // straight after Destroy.
    node->Destroy();
    engine::Engine::Step(1.0f / 60);
    EXPECT_FALSE(hit.DmgSrc);
}

// Inserting or reordering a kind shifts the numbers after it and fails here.
TEST(LmEDmgType, KeepsItsStoredNumbers) {
    const std::pair<LmEDmgType, int> values[] = {
        {LmEDmgType::Normal, 0}, {LmEDmgType::Crit, 1},   {LmEDmgType::Fire, 2},
        {LmEDmgType::Ice, 3},    {LmEDmgType::Lightning, 4}, {LmEDmgType::ReDmg, 5},
        {LmEDmgType::Heal, 6},   {LmEDmgType::Immune, 7}, {LmEDmgType::Miss, 8},
    };
    for (auto [type, number] : values) EXPECT_EQ(static_cast<int>(type), number);
}

}  // namespace
