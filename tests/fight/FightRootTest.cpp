// The scene root: the nine recycled tiles, map switches behind the mask, and the objects
// placed on the map.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "fight/FightArt.h"
#include "fight/FightFixture.h"
#include "tables/MapItem.h"

using engine::Vec3;
using Idx = FightRoot::GridIdx;

namespace {

class FightRootTest : public fighttest::FightFixture {
protected:
    // Enters and waits for the ground to be built and the mask to clear.
    void EnterReady() {
        ASSERT_TRUE(Enter());
        for (int i = 0; i < 120 && !Root()->IsReady(); ++i) Step();
        ASSERT_TRUE(Root()->IsReady());
    }
    void MoveTank(Vec3 p) {
        Tank()->GetNode()->SetPosition(p);
        Root()->UpdateMap(p);
    }
    // Every tile sits at its index and the indices are the 3 x 3 block around the tank.
    void ExpectBlockAround(Vec3 p) {
        Idx c = FightRoot::_getGridIdx(p);
        ASSERT_EQ(Root()->TileCountNow(), 9);
        for (int i = -1; i <= 1; ++i)
            for (int j = -1; j <= 1; ++j) {
                engine::Node* tile = Root()->TileAt({c.X + i, c.Z + j});
                ASSERT_NE(tile, nullptr) << "tile " << c.X + i << "," << c.Z + j;
                EXPECT_NEAR(tile->Position().x, (c.X + i) * 5.12f, 1e-3);
                EXPECT_NEAR(tile->Position().z, (c.Z + j) * 5.12f, 1e-3);
            }
    }
};

TEST(FightRootGrid, ABorderBelongsToTheTileOnItsPositiveSide) {
    struct Case {
        float x, z;
        Idx idx;
    };
    for (Case c : {Case{0, 0, {0, 0}}, {2.56f, 0, {1, 0}}, {2.5599f, -2.56f, {0, 0}}, {0, -2.5601f, {0, -1}}, {-2.5601f, 7.68f, {-1, 2}},
                   {-7.68f, -7.6801f, {-1, -2}}})
        EXPECT_EQ(FightRoot::_getGridIdx({c.x, 0, c.z}), c.idx) << c.x << "," << c.z;
}

TEST_F(FightRootTest, TheGroundIsBuiltBehindTheMaskFromTheFirstWavesMap) {
    ASSERT_TRUE(Enter());
    EXPECT_GT(Root()->MaskAlpha(), 0);
    EXPECT_FALSE(Root()->IsReady());
    for (int i = 0; i < 120 && !Root()->IsReady(); ++i) Step();
    ExpectBlockAround({0, 0, 0});
    EXPECT_EQ(Root()->TileAt({-1, -1})->Name(), "0(Clone)");
    EXPECT_EQ(Root()->TileAt({1, 1})->Name(), "8(Clone)");
    EXPECT_EQ(Root()->MapId(), 1);
}

// The first ground shows the frame its last tile is in: no second of a bright tank over
// a dark field. (Later map switches still fade behind the mask.)
TEST_F(FightRootTest, TheFirstGroundShowsAsSoonAsItIsBuilt) {
    ASSERT_TRUE(Enter());
    int frames = 0;
    while (Root()->TileCountNow() < 9 && frames++ < 120) Step();
    ASSERT_EQ(Root()->TileCountNow(), 9);
    EXPECT_EQ(Root()->MaskAlpha(), 0);
    EXPECT_TRUE(Root()->IsReady());
}

TEST_F(FightRootTest, DrivingAHundredTilesAlongXKeepsTheBlockAndRepeatsTilesEveryThree) {
    EnterReady();
    std::map<int, std::string> nameAtColumn;
    for (float x = 0; x <= 100 * 5.12f; x += 0.05f) {
        MoveTank({x, 0, 0.3f});
        Idx c = FightRoot::_getGridIdx({x, 0, 0.3f});
        int col = c.X + 1;  // the column ahead of the tank
        const std::string& name = Root()->TileAt({col, 0})->Name();
        auto [it, fresh] = nameAtColumn.emplace(col, name);
        ASSERT_EQ(it->second, name);
        if (fresh && nameAtColumn.count(col - 3)) { ASSERT_EQ(nameAtColumn[col - 3], name) << col; }
    }
    ExpectBlockAround({100 * 5.12f, 0, 0.3f});
    EXPECT_EQ(Root()->LastTankIdx().X, 100);
}

TEST_F(FightRootTest, CrossingACornerDiagonallyInOneFrameKeepsAllNineTiles) {
    EnterReady();
    MoveTank({2.5f, 0, 2.5f});
    MoveTank({2.6f, 0, 2.6f});
    ExpectBlockAround({2.6f, 0, 2.6f});
    MoveTank({-2.6f, 0, -2.6f});  // two tiles back on both axes at once
    ExpectBlockAround({-2.6f, 0, -2.6f});
}

TEST_F(FightRootTest, AMapSwitchWhileBuildingIsIgnored) {
    ASSERT_TRUE(Enter());
    ASSERT_LT(Root()->TileCountNow(), 9);
    Root()->UpdateMap(2);
    for (int i = 0; i < 180; ++i) Step();
    EXPECT_EQ(Root()->MapId(), 1);
    EXPECT_EQ(Root()->TileAt({0, 0})->GetComponentInChildren<FightArt>()->Sprite, "Assets/Atlas/Map1.spriteatlasv2[4]");
}

TEST_F(FightRootTest, DuringASwitchTheTankMovesWithoutRecyclingUntilTheMaskClears) {
    EnterReady();
    Root()->UpdateMap(3);
    Step();
    MoveTank({6, 0, 0});  // behind the mask: the tiles stay
    EXPECT_EQ(Root()->LastTankIdx(), (Idx{0, 0}));
    int frames = 0;
    while (!Root()->IsReady() && frames++ < 300) Step();
    ASSERT_TRUE(Root()->IsReady());
    EXPECT_GT(frames, 100);  // fade in, rebuild, fade out
    for (const auto& [idx, tile] : Root()->Tiles())
        EXPECT_EQ(tile->GetComponentInChildren<FightArt>()->Sprite.rfind("Assets/Atlas/Map3.spriteatlasv2[", 0), 0u);
    MoveTank({6.01f, 0, 0});
    ExpectBlockAround({6.01f, 0, 0});
}

TEST_F(FightRootTest, AMapItemCopyChainEndsAtTheFirstFailedDraw) {
    cfgs::MapItem item;
    item.Id = 3015;
    item.Pos = {30, 40};
    item.More = {100, 0, 100};
    Levels[0].MapItems = {item};
    ASSERT_TRUE(Enter());
    for (int i = 0; i < 10; ++i) Step();
    ASSERT_EQ(Root()->PlacedItems().size(), 2u);
    Vec3 first = Root()->PlacedItems()[0]->Position();
    Vec3 copy = Root()->PlacedItems()[1]->Position();
    EXPECT_EQ(first, Vec3(30, 0, 40));
    Vec3 out = copy - first;
    float d = out.Magnitude();
    EXPECT_GE(d, 12 - 1e-3);
    EXPECT_LE(d, 24 + 1e-3);
    EXPECT_NEAR(out.x / d, 0.6f, 1e-4);  // along the line from the origin
    EXPECT_NEAR(out.z / d, 0.8f, 1e-4);
}

}  // namespace
