// Map tiles: the nine tiles of a map sit where the scene root puts them and join without
// a visible seam, the 3 x 3 block included (it repeats in both directions).
#include <gtest/gtest.h>

#include <cmath>

#include "ToolFixture.h"
#include "lib/PngFile.h"

namespace {

using sprites::Canvas;

// Mean colour difference between two pixel columns (or rows) of two images.
double EdgeDifference(const Canvas& a, int ax, int ay, const Canvas& b, int bx, int by, int dx, int dy, int n) {
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        sprites::Rgba p = a.At(ax + i * dx, ay + i * dy), q = b.At(bx + i * dx, by + i * dy);
        sum += std::abs(p.R - q.R) + std::abs(p.G - q.G) + std::abs(p.B - q.B);
    }
    return sum / n;
}

struct SeamStats {
    double Seam = 0;      // worst mean difference across a seam between neighbouring tiles
    double Interior = 0;  // mean difference between neighbouring columns and rows inside tiles
};

// tiles[n]: column n / 3 from the left, row n % 3 from the bottom. Neighbours wrap.
SeamStats Measure(const std::vector<Canvas>& tiles) {
    SeamStats s;
    const int size = tiles[0].Width();
    double inner = 0;
    int innerCount = 0;
    for (int n = 0; n < 9; ++n) {
        int col = n / 3, row = n % 3;
        const Canvas& t = tiles[n];
        const Canvas& right = tiles[((col + 1) % 3) * 3 + row];
        const Canvas& above = tiles[col * 3 + (row + 1) % 3];
        s.Seam = std::max(s.Seam, EdgeDifference(t, size - 1, 0, right, 0, 0, 0, 1, size));
        s.Seam = std::max(s.Seam, EdgeDifference(t, 0, 0, above, 0, size - 1, 1, 0, size));  // image top is +Z
        for (int k = 0; k + 1 < size; k += 7) {
            inner += EdgeDifference(t, k, 0, t, k + 1, 0, 0, 1, size) + EdgeDifference(t, 0, k, t, 0, k + 1, 1, 0, size);
            innerCount += 2;
        }
    }
    s.Interior = inner / innerCount;
    return s;
}

std::vector<Canvas> TilesOf(const sprites::CompiledSet& set, const std::string& atlas) {
    std::vector<Canvas> tiles;
    for (int n = 0; n < 9; ++n) tiles.push_back(set.FindSprite(atlas, std::to_string(n))->Image);
    return tiles;
}

TEST(TileSeamTest, TilesAreCutAtTheirGridPlaces) {
    // A mark in the top-left pixel of the whole block belongs to the left column, top row:
    // tile 2 (column 0, row 2).
    auto set = tooltest::Compile("tiles T 4\n  fill green\n  rect 0 0 1 1 red\nend\n");
    auto tiles = TilesOf(set, "T");
    for (int n = 0; n < 9; ++n)
        EXPECT_EQ(tiles[n].At(0, 0), n == 2 ? (sprites::Rgba{255, 0, 0, 255}) : (sprites::Rgba{0, 255, 0, 255})) << n;
    EXPECT_FLOAT_EQ(set.FindSprite("T", "0")->Ppu, 4 / 5.12f);
}

TEST(TileSeamTest, ShapesCrossingTheBlockEdgeWrapAround) {
    // A disc centred on the block's corner shows in all four corner tiles.
    auto set = tooltest::Compile("tiles T 8\n  disc 0 0 3 red\nend\n");
    auto tiles = TilesOf(set, "T");
    sprites::Rgba red{255, 0, 0, 255};
    EXPECT_EQ(tiles[2].At(0, 0), red);   // left column, top row
    EXPECT_EQ(tiles[8].At(7, 0), red);   // right column, top row
    EXPECT_EQ(tiles[0].At(0, 7), red);   // left column, bottom row
    EXPECT_EQ(tiles[6].At(7, 7), red);   // right column, bottom row
}

TEST(TileSeamTest, EveryMapOfTheGameIsSeamless) {
    for (int map = 1; map <= 4; ++map) {
        std::vector<Canvas> tiles;
        std::string sheet = std::string(TANKGAME_ASSETS_DIR) + "/Atlas/Map" + std::to_string(map) + ".spriteatlasv2";
        std::ifstream in(sheet);
        ASSERT_TRUE(in) << sheet;
        nlohmann::json j = nlohmann::json::parse(in);
        Canvas image = sprites::PngFile::Read(std::string(TANKGAME_ASSETS_DIR) + "/Atlas/" + j["image"].get<std::string>());
        tiles.resize(9);
        for (const auto& s : j["sprites"]) {
            const auto& r = s["rect"];
            tiles[std::stoi(s["name"].get<std::string>())] = image.Crop(r[0], r[1], r[2], r[3]);
        }
        ASSERT_EQ(tiles[0].Width(), 164);
        SeamStats stats = Measure(tiles);
        // A seam may be as busy as the ground itself, never a line of its own.
        EXPECT_LE(stats.Seam, 2.0 * stats.Interior + 1) << "Map" << map;
    }
}

TEST(TileSeamTest, TheMeasureCatchesATileSetThatDoesNotWrap) {
    // A left-to-right ramp is smooth inside each tile but jumps at the repeat.
    std::vector<Canvas> tiles(9, Canvas(16, 16));
    for (int n = 0; n < 9; ++n)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) tiles[n].Plot(x, y, {uint8_t(((n / 3) * 16 + x) * 5), 0, 0, 255});
    SeamStats stats = Measure(tiles);
    EXPECT_GT(stats.Seam, 2.0 * stats.Interior + 1);
}

}  // namespace
