// Small sources compile to exactly the expected pixels, sheets and controllers, and the
// game's asset loader serves what the compiler writes.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ToolFixture.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/TextureStore.h"
#include "lib/PngFile.h"

namespace {

using sprites::Rgba;
constexpr Rgba K{0, 0, 0, 255}, W{255, 255, 255, 255}, R{255, 0, 0, 255}, G{0, 255, 0, 255}, _{0, 0, 0, 0};

std::vector<Rgba> Pixels(const sprites::Canvas& c) { return c.Pixels(); }

// Each source draws sprite s (4x3) of atlas A.
TEST(SpriteCompileTest, SourcesGiveExactPixels) {
    struct Case {
        const char* what;
        std::string source;
        std::vector<Rgba> pixels;
    };
    const Case cases[] = {
        {"rows then operations",
         "atlas A\n"
         "sprite s 4x3\n"
         "|r..|\n"
         "|.g.|\n"
         "  rect 3 0 1 3 white   # a column on the right\n"
         "  rect 0 2 50% 1 none  # erase the left half of the bottom row\n"
         "end\n",
         {R, _, _, W, _, G, _, W, _, _, _, W}},
        {"outline, mirror and shape parameters",
         "shape dot c=red\n"
         "  rect 1 1 1 1 $c\n"
         "end\n"
         "atlas A\n"
         "sprite s 4x3\n"
         "  use dot c=green\n"
         "  mirror x\n"
         "  outline ink\n"
         "end\n",
         {_, K, K, _, K, G, G, K, _, K, K, _}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto set = tooltest::Compile(c.source);
        const sprites::OutSprite* s = set.FindSprite("A", "s");
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(Pixels(s->Image), c.pixels);
    }
}

TEST(SpriteCompileTest, ScaleEnlargesPixelsBordersAndDensity) {
    auto set = tooltest::Compile(
        "atlas UI scale=3\n"
        "sprite p border=1,0,1,0 pivot=0,1\n"
        "|rg|\n"
        "end\n");
    const sprites::OutSprite* s = set.FindSprite("UI", "p");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Image.Width(), 6);
    EXPECT_EQ(s->Image.Height(), 3);
    EXPECT_EQ(s->Image.At(2, 2), R);
    EXPECT_EQ(s->Image.At(3, 0), G);
    EXPECT_EQ(s->Border[0], 3);
    EXPECT_EQ(s->Border[2], 3);
    EXPECT_EQ(s->Ppu, 96);  // one art pixel stays 1/32 of a unit
    auto [sheet, json] = set.PackAtlas("UI");
    const auto& e = json["sprites"][0];
    EXPECT_EQ(e["name"], "p");
    EXPECT_EQ(e["border"], (nlohmann::json{3, 0, 3, 0}));
    EXPECT_EQ(e["pivot"], (nlohmann::json{0.0, 1.0}));
    int x = e["rect"][0], y = e["rect"][1];
    for (int py = 0; py < 3; ++py)
        for (int px = 0; px < 6; ++px) EXPECT_EQ(sheet.At(x + px, y + py), s->Image.At(px, py));
    // The margin repeats the edge, so sampling at the rect's border never picks up a neighbour.
    EXPECT_EQ(sheet.At(x - 1, y), R);
    EXPECT_EQ(sheet.At(x + 6, y + 2), G);
}

TEST(SpriteCompileTest, AnimationFramesAndControllerAddresses) {
    auto set = tooltest::Compile(
        "atlas M\n"
        "anim m 3x3 controller=Monster/m also=Monster/m.png\n"
        "  param c=red\n"
        "  rect 1 1 1 1 $c\n"
        "  state Walk fps=6 loop frames=base,p:c=green,right:1\n"
        "  state Die fps=12 once event=OnAnimDieEnd frames=flash,=M/m_walk_0\n"
        "  copy atlas=Big scale=2 suffix=_ui controller=MonsterUI/m\n"
        "  portrait m_icon scale=2\n"
        "end\n");
    ASSERT_NE(set.FindSprite("M", "m_walk_2"), nullptr);
    EXPECT_EQ(set.FindSprite("M", "m_walk_0")->Image.At(1, 1), R);
    EXPECT_EQ(set.FindSprite("M", "m_walk_1")->Image.At(1, 1), G);
    EXPECT_EQ(set.FindSprite("M", "m_walk_2")->Image.At(2, 1), R);
    EXPECT_EQ(set.FindSprite("M", "m_walk_2")->Image.At(1, 1), _);
    EXPECT_EQ(set.FindSprite("M", "m_die_0")->Image.At(1, 1), W);
    EXPECT_EQ(set.FindSprite("M", "m_icon")->Image.Width(), 6);
    EXPECT_EQ(set.FindSprite("Big", "m_ui_walk_1")->Image.At(3, 3), G);
    EXPECT_EQ(set.Textures.at("Textures/Monster/m.png"), set.FindSprite("M", "m_walk_0")->Image);

    const nlohmann::json& c = set.Controllers.at("Anims/Monster/m/AnimCtrl.controller");
    EXPECT_EQ(c["default"], "Walk");
    EXPECT_EQ(c["states"][1]["event"], "OnAnimDieEnd");
    EXPECT_EQ(c["states"][1]["loop"], false);
    EXPECT_EQ(c["states"][1]["frames"],
              (nlohmann::json{"Assets/Atlas/M.spriteatlasv2[m_die_0]", "Assets/Atlas/M.spriteatlasv2[m_walk_0]"}));
    EXPECT_EQ(set.Controllers.at("Anims/MonsterUI/m/AnimCtrl.controller")["states"][0]["frames"][1],
              "Assets/Atlas/Big.spriteatlasv2[m_ui_walk_1]");
}

TEST(SpriteCompileTest, WrittenFilesAreServedByTheAssetLoader) {
    tooltest::ScratchDir dir;
    auto set = tooltest::Compile(
        "atlas Fight\n"
        "sprite gem 2x2 pivot=0.5,0\n"
        "|rg|\n"
        "|gr|\n"
        "end\n"
        "anim spin 2x2 controller=Fx/Spin also=Fx/spin.png\n"
        "  rect 0 0 1 1 blue\n"
        "  state Anim fps=8 once event=OnAnimEnd frames=base,flipx\n"
        "end\n");
    set.WriteTo(dir.Root().string());
    engine::AssetCatalog::SetRoot(dir.Root().string());
    auto& store = engine::AssetStore::Instance();
    auto gem = store.Load<engine::Sprite>("Assets/Atlas/Fight.spriteatlasv2[gem]");
    ASSERT_TRUE(gem);
    EXPECT_EQ(gem.Asset->Pixels.width, 2);
    EXPECT_EQ(gem.Asset->Pivot.y, 0);
    auto ctrl = store.Load<engine::AnimatorController>("Assets/Anims/Fx/Spin/AnimCtrl.controller");
    ASSERT_TRUE(ctrl);
    ASSERT_EQ(ctrl.Asset->States.size(), 1u);
    EXPECT_EQ(ctrl.Asset->States[0].Frames.size(), 2u);
    EXPECT_EQ(ctrl.Asset->States[0].EndMethod, "OnAnimEnd");
    EXPECT_FALSE(ctrl.Asset->States[0].Loop);
    auto tex = store.Load<engine::Sprite>("Assets/Textures/Fx/spin.png");
    ASSERT_TRUE(tex);
    // The PNG on disk holds the compiled pixels, and so does the packed texture beside it,
    // which is what the game loads.
    sprites::Canvas png = sprites::PngFile::Read((dir.Root() / "Textures/Fx/spin.png").string());
    EXPECT_EQ(png.At(0, 0), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(png.At(1, 0), _);
    const engine::TextureData* loaded = engine::TextureStore::Instance().Get(tex.Asset->Texture);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(engine::AssetCatalog::ResolveFile("Textures/Fx/spin.png", engine::AssetKind::Texture),
              (dir.Root() / "Textures/Fx/spin.tex").string());
    EXPECT_EQ(loaded->Rgba, std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(png.Pixels().data()),
                                                 reinterpret_cast<const uint8_t*>(png.Pixels().data() + png.Pixels().size())));
    sprites::Canvas sheet = sprites::PngFile::Read((dir.Root() / "Atlas/Fight.png").string());
    const engine::TextureData* sheetTex = engine::TextureStore::Instance().Get(gem.Asset->Texture);
    ASSERT_TRUE(sheetTex);
    EXPECT_EQ(sheetTex->Width, sheet.Width());
    EXPECT_EQ(0, std::memcmp(sheetTex->Rgba.data(), sheet.Pixels().data(), sheetTex->Rgba.size()));
    store.Release(gem.Handle);
    store.Release(ctrl.Handle);
    store.Release(tex.Handle);
}

TEST(SpriteCompileTest, ARemovedSourceTakesItsOldFilesAway) {
    tooltest::ScratchDir dir;
    tooltest::Compile("atlas A\nsprite s 1x1\n  fill red\nend\nsprite t 1x1 also=T/t.png\n  fill red\nend\n")
        .WriteTo(dir.Root().string());
    ASSERT_TRUE(std::filesystem::exists(dir.Root() / "Textures/T/t.png"));
    tooltest::Compile("atlas B\nsprite s 1x1\n  fill red\nend\n").WriteTo(dir.Root().string());
    EXPECT_FALSE(std::filesystem::exists(dir.Root() / "Textures/T/t.png"));
    EXPECT_FALSE(std::filesystem::exists(dir.Root() / "Textures/T/t.tex"));
    EXPECT_FALSE(std::filesystem::exists(dir.Root() / "Atlas/A.spriteatlasv2"));
    EXPECT_FALSE(std::filesystem::exists(dir.Root() / "Atlas/A.tex"));
    EXPECT_TRUE(std::filesystem::exists(dir.Root() / "Atlas/B.spriteatlasv2"));
    EXPECT_TRUE(std::filesystem::exists(dir.Root() / "Atlas/B.tex"));
}

}  // namespace
