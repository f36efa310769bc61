// The consistency check over the real content: every address the tables and templates
// name is served by the built assets, and the check does report what is missing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "ToolFixture.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/AnimatorController.h"
#include "lib/ContentCheck.h"

namespace {

const std::string kAssets = TANKGAME_ASSETS_DIR;
const std::string kSource = TANKGAME_SOURCE_DIR;

TEST(ContentAddressTest, EveryAddressTheTablesAndTemplatesNameIsProvided) {
    sprites::ContentCheck check(kAssets);
    check.AddTableRequirements(kSource + "/content/tables");
    check.AddTemplateRequirements(kSource + "/content/prefabs");
    EXPECT_GT(check.RequirementCount(), 250u);
    std::vector<std::string> missing = check.Missing();
    for (const std::string& m : missing) ADD_FAILURE() << "missing: " << m;
}

TEST(ContentAddressTest, TheCheckReportsWhatNoAssetProvides) {
    sprites::ContentCheck check(kAssets);
    check.Require("Assets/Atlas/Common.spriteatlasv2[icon_1001]", "present");
    check.Require("Assets/Atlas/Common.spriteatlasv2[no_such_icon]", "a test");
    check.Require("Assets/Audios/bgm_nowhere.ogg", "a test");
    check.Require("Assets/Audios/bgm_home.ogg", "present, served by its WAV file");
    check.Require("Assets/Anims/Monster/9999_1/AnimCtrl.controller", "a test");
    EXPECT_EQ(check.Missing(), (std::vector<std::string>{
                                   "Assets/Anims/Monster/9999_1/AnimCtrl.controller (a test)",
                                   "Assets/Atlas/Common.spriteatlasv2[no_such_icon] (a test)",
                                   "Assets/Audios/bgm_nowhere.ogg (a test)"}));
}

TEST(ContentAddressTest, AControllerWithAMissingFrameIsNotProvided) {
    tooltest::ScratchDir dir;
    dir.Write("Atlas/A.spriteatlasv2", R"({"image":"A.png","sprites":[{"name":"f0","rect":[0,0,1,1]}]})");
    dir.Write("Anims/X/AnimCtrl.controller",
              R"({"states":[{"name":"Run","frames":["Assets/Atlas/A.spriteatlasv2[f0]","Assets/Atlas/A.spriteatlasv2[f1]"]}]})");
    sprites::ContentCheck check(dir.Root().string());
    EXPECT_FALSE(check.Provides("Assets/Anims/X/AnimCtrl.controller"));
    EXPECT_TRUE(check.Provides("Assets/Atlas/A.spriteatlasv2[f0]"));
}

TEST(ContentAddressTest, TemplateReferencesAreRequired) {
    tooltest::ScratchDir dir;
    dir.Write("Fight/Thing.prefab.json",
              R"({"name":"Thing","components":[{"type":"SpriteRenderer","fields":{"Sprite":"Assets/Atlas/Fight.spriteatlasv2[nothing_here]"}}]})");
    sprites::ContentCheck check(kAssets);
    check.AddTemplateRequirements(dir.Root().string());
    ASSERT_EQ(check.Missing().size(), 1u);
    EXPECT_NE(check.Missing()[0].find("[nothing_here] (template Fight/Thing.prefab.json)"), std::string::npos);
}

TEST(ContentAddressTest, TheGameLoaderServesEachKindOfBuiltAsset) {
    engine::AssetCatalog::SetRoot(kAssets);
    auto& store = engine::AssetStore::Instance();
    auto icon = store.Load<engine::Sprite>("Assets/Atlas/Common.spriteatlasv2[icon_2001]");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon.Asset->Pixels.width, 80);
    EXPECT_EQ(icon.Asset->PixelsPerUnit, 128);
    auto panel = store.Load<engine::Sprite>("Assets/Atlas/Common.spriteatlasv2[panel]");
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel.Asset->HasBorder());
    auto tank = store.Load<engine::Sprite>("Assets/Textures/Tank/1_1_0.png");
    ASSERT_TRUE(tank);
    auto monster = store.Load<engine::AnimatorController>("Assets/Anims/Monster/1001_1/AnimCtrl.controller");
    ASSERT_TRUE(monster);
    const engine::AnimState* die = monster.Asset->Find("Die");
    ASSERT_NE(die, nullptr);
    EXPECT_FALSE(die->Loop);
    EXPECT_EQ(die->EndMethod, "OnAnimDieEnd");
    EXPECT_NE(monster.Asset->Find("Walk"), nullptr);
    auto drive = store.Load<engine::AnimatorController>("Assets/Anims/Tank/1_1/AnimCtrl.controller");
    ASSERT_TRUE(drive);
    EXPECT_GE(drive.Asset->Default()->Frames.size(), 2u);
    auto music = store.Load<engine::AudioClip>("Assets/Audios/bgm_map1.ogg");
    ASSERT_TRUE(music);
    EXPECT_EQ(music.Asset->Format, engine::AudioFormat::Wav);
    EXPECT_GT(music.Asset->LengthSeconds, 10);
    for (auto h : {icon.Handle, panel.Handle, tank.Handle, monster.Handle, drive.Handle, music.Handle}) store.Release(h);
}

TEST(ContentAddressTest, TheBuildStopsOnAFaultySourceWithFileAndLine) {
    tooltest::ScratchDir dir;
    dir.Write("src/palette.txt", tooltest::kPalette);
    dir.Write("src/bad.sprites", "atlas A\nsprite s\n|kk|\n|k|\nend\n");
    std::string cmd = std::string(TANKGAME_SPRITES_TOOL) + " build " + (dir.Root() / "src").string() + " " +
                      (dir.Root() / "out").string() + " 2>" + (dir.Root() / "err.txt").string();
    int rc = std::system(cmd.c_str());
    EXPECT_NE(rc, 0);
    std::ifstream in(dir.Root() / "err.txt");
    std::string err((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(err.find("bad.sprites:4: ragged rows"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(dir.Root() / "out/Atlas/A.spriteatlasv2"));
}

}  // namespace
