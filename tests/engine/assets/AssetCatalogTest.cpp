/*
 * Checks how asset addresses are split and refused, resolved to files under a root, grouped into
 * labels by folder and matched to an asset kind. Parse takes a full address beginning with
 * "Assets/", while ResolveFile takes the path without that prefix together with the kind wanted.
 * Tests that need files build them in a temporary asset directory; the others work on the text of
 * the address alone. The root is state shared by the whole process, so a test that changes it has
 * to reset it.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetFixture.h"

namespace {

using engine::AssetCatalog;
using engine::AssetKind;

// Path and SubName are compared only when Valid is true. An empty SubName in a valid case means
// the address has no bracketed part.
struct ParseCase {
    const char* Address;
    bool Valid;
    const char* Path;
    const char* SubName;
};

TEST(AssetCatalogTest, ParsesAddressesAndRefusesUnsafeOnes) {
    // The sub-name starts at the last "[", so "...v2[a[b]" gives a path ending in "[a" and the
    // sub-name "b". Empty brackets and a "]" without its "[" are refused, and so are ".", ".." and
    // empty path segments, backslashes and a leading slash.
    const ParseCase cases[] = {
        {"Assets/Prefabs/Home/PageHome.prefab", true, "Prefabs/Home/PageHome.prefab", ""},
        {"Assets/Atlas/Common.spriteatlasv2[btn_yes]", true, "Atlas/Common.spriteatlasv2", "btn_yes"},
        {"Assets/Atlas/Common.spriteatlasv2[a[b]", true, "Atlas/Common.spriteatlasv2[a", "b"},
        {"Assets/Atlas/Common.spriteatlasv2[]", false, "", ""},
        {"Assets/Atlas/Common.spriteatlasv2]", false, "", ""},
        {"Prefabs/Home/PageHome.prefab", false, "", ""},
        {"Assets/", false, "", ""},
        {"Assets/../secret.txt", false, "", ""},
        {"Assets/Prefabs/./x.prefab", false, "", ""},
        {"Assets//x.prefab", false, "", ""},
        {"Assets/Prefabs\\x.prefab", false, "", ""},
        {"/Assets/x.prefab", false, "", ""},
    };
    for (const ParseCase& c : cases) {
        std::string error;
        auto parsed = AssetCatalog::Parse(c.Address, &error);
        // ASSERT rather than EXPECT: it leaves the test on a mismatch, before an empty result is
        // dereferenced below.
        ASSERT_EQ(parsed.has_value(), c.Valid) << c.Address;
        if (c.Valid) {
            EXPECT_EQ(parsed->Path, c.Path) << c.Address;
            EXPECT_EQ(parsed->SubName, c.SubName) << c.Address;
        } else {
            EXPECT_FALSE(error.empty()) << c.Address;
        }
    }
}

TEST(AssetCatalogTest, ResolvesThroughTheFallbacksOfEachKind) {
    testassets::AssetDir dir;
    // A exists only as .prefab.json and so needs the fallback; B exists in both forms and shows
    // which one wins.
    dir.WriteText("Prefabs/A.prefab.json", "{}");
    dir.WriteText("Prefabs/B.prefab", "{}");
    dir.WriteText("Prefabs/B.prefab.json", "{}");
    dir.WriteWav("Audios/hit.wav", 10);
    const auto root = dir.Root();
    EXPECT_EQ(AssetCatalog::ResolveFile("Prefabs/A.prefab", AssetKind::Template), (root / "Prefabs/A.prefab.json").string());
    // The file itself comes before its fallback.
    EXPECT_EQ(AssetCatalog::ResolveFile("Prefabs/B.prefab", AssetKind::Template), (root / "Prefabs/B.prefab").string());
    EXPECT_EQ(AssetCatalog::ResolveFile("Audios/hit.ogg", AssetKind::AudioClip), (root / "Audios/hit.wav").string());
    // Fallbacks are per kind: raw data and textures take the path as it is.
    EXPECT_FALSE(AssetCatalog::ResolveFile("Prefabs/A.prefab", AssetKind::Raw));
    EXPECT_FALSE(AssetCatalog::ResolveFile("Audios/hit.ogg", AssetKind::Raw));
    // A folder is not an asset.
    EXPECT_FALSE(AssetCatalog::ResolveFile("Prefabs", AssetKind::Raw));
}

TEST(AssetCatalogTest, APictureIsReadFromItsPackedTextureWhenOneIsBesideIt) {
    testassets::AssetDir dir;
    dir.WritePng("Atlas/Both.png", 1, 1);
    dir.WriteText("Atlas/Both.tex", "packed");
    dir.WritePng("Atlas/PngOnly.png", 1, 1);
    dir.WriteText("Atlas/TexOnly.tex", "packed");
    const auto root = dir.Root();
    // The order is the reverse of the prefab fallback: the .tex file wins even though the
    // addressed .png exists. With no .tex the .png is used, and with only a .tex the .png address
    // still resolves.
    EXPECT_EQ(AssetCatalog::ResolveFile("Atlas/Both.png", AssetKind::Texture), (root / "Atlas/Both.tex").string());
    EXPECT_EQ(AssetCatalog::ResolveFile("Atlas/PngOnly.png", AssetKind::Texture), (root / "Atlas/PngOnly.png").string());
    EXPECT_EQ(AssetCatalog::ResolveFile("Atlas/TexOnly.png", AssetKind::Texture), (root / "Atlas/TexOnly.tex").string());
    // Only textures, and only for PNG addresses.
    EXPECT_EQ(AssetCatalog::ResolveFile("Atlas/Both.png", AssetKind::Raw), (root / "Atlas/Both.png").string());
    EXPECT_FALSE(AssetCatalog::ResolveFile("Atlas/TexOnly.jpg", AssetKind::Texture));
}

TEST(AssetCatalogTest, LabelIsTheFilesOfItsFolderInNameOrder) {
    testassets::AssetDir dir;
    // Written in reverse name order, so the sorted result cannot simply come from the order of
    // creation.
    dir.WriteText("cfg/tbweapon.bytes", "w");
    dir.WriteText("cfg/tbach.bytes", "a");
    dir.WriteText("cfg/sub/tbinner.bytes", "nested files are not members");
    EXPECT_EQ(AssetCatalog::LabelAddresses("cfg"),
              (std::vector<std::string>{"Assets/cfg/tbach.bytes", "Assets/cfg/tbweapon.bytes"}));
    EXPECT_TRUE(AssetCatalog::LabelAddresses("none").empty());
    EXPECT_TRUE(AssetCatalog::LabelAddresses("..").empty());
    // cfg/sub exists and holds a file, yet a label with a slash gives nothing, just like an
    // unknown folder or "..".
    EXPECT_TRUE(AssetCatalog::LabelAddresses("cfg/sub").empty());
    EXPECT_EQ(AssetCatalog::NameOf("Assets/cfg/tbweapon.bytes"), "tbweapon");
    // The bracketed part goes before the extension does; otherwise the dot in "btn.x" could be
    // taken for the start of the extension.
    EXPECT_EQ(AssetCatalog::NameOf("Assets/Atlas/Common.spriteatlasv2[btn.x]"), "Common");
}

// No files are made here, so the kind comes from the text alone. Brackets turn an atlas address
// into a sprite, and a .png counts as a sprite, not a texture. Prefabs and strings without the
// "Assets/" prefix give no kind, which lets ordinary text such as "hello" be told from a
// reference.
TEST(AssetCatalogTest, TemplateReferencesAreJudgedByTheirForm) {
    EXPECT_EQ(AssetCatalog::KindOfReference("Assets/Atlas/A.spriteatlasv2[x]"), AssetKind::Sprite);
    EXPECT_EQ(AssetCatalog::KindOfReference("Assets/Textures/t.png"), AssetKind::Sprite);
    EXPECT_EQ(AssetCatalog::KindOfReference("Assets/Atlas/A.spriteatlasv2"), AssetKind::Atlas);
    EXPECT_EQ(AssetCatalog::KindOfReference("Assets/Anims/x/AnimCtrl.controller"), AssetKind::AnimatorController);
    EXPECT_EQ(AssetCatalog::KindOfReference("Assets/Audios/a.ogg"), AssetKind::AudioClip);
    EXPECT_FALSE(AssetCatalog::KindOfReference("Assets/Prefabs/P.prefab"));
    EXPECT_FALSE(AssetCatalog::KindOfReference("Textures/t.png"));
    EXPECT_FALSE(AssetCatalog::KindOfReference("hello"));
}

TEST(AssetCatalogTest, TheTestResetRestoresTheDefaultRoot) {
    // The directory need not exist, since only the stored root is compared.
    AssetCatalog::SetRoot("/tmp/elsewhere");
    engine::Engine::ResetForTests();
    EXPECT_EQ(AssetCatalog::Root(), AssetCatalog::DefaultRoot());
}

}  // namespace
