#include "engine/render/Font.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/FileSource.h"
#include "engine/core/Log.h"
#include "engine/render/TextLayout.h"
#include "support/TempDir.h"

using engine::Font;
using engine::Log;
namespace fs = std::filesystem;

namespace {

// The game reads its font from the assets built beside the program, never from the system.
TEST(FontTest, TheDefaultFontIsTheOneShippedInTheBuiltAssets) {
    const fs::path expected = fs::path(engine::FileSource::ProgramDirectory()) / "assets" / Font::ShippedName;
    EXPECT_EQ(fs::path(Font::DefaultPath()).lexically_normal(), expected.lexically_normal());
    ASSERT_TRUE(fs::is_regular_file(expected));
    std::shared_ptr<Font> font = Font::Default();
    ASSERT_TRUE(font);
    EXPECT_GT(font->GetGlyph(U'坦', 32).Width, 0);
    EXPECT_GT(font->GetGlyph(U'A', 32).Width, 0);
}

TEST(FontTest, AMissingOrBrokenFileOpensNoFontAndSaysSo) {
    TempDir dir("tankgame-font-");
    const fs::path broken = dir.Root() / "broken.ttf";
    std::ofstream(broken) << "not a font";
    for (const fs::path& path : {dir.Root() / "missing.ttf", broken, dir.Root()}) {
        SCOPED_TRACE(path.string());
        Log::ClearCaptured();
        EXPECT_FALSE(Font::Open(path.string()));
        EXPECT_EQ(Log::CountContaining("cannot open font"), 1);
    }
}

// Every label asks for the default font: a damaged one warns once for the run, not per label.
TEST(FontTest, ADefaultFontThatCannotBeOpenedWarnsOnceUntilThePathIsSetAgain) {
    const std::string real = Font::DefaultPath();
    TempDir dir("tankgame-font-");
    const std::string broken = (dir.Root() / "broken.ttc").string();
    std::ofstream(broken) << "not a font at all";

    Font::SetDefaultPath(broken);
    Log::ClearCaptured();
    engine::TextStyle style;
    style.Size = 32;
    for (int label = 0; label < 5; ++label) {
        EXPECT_EQ(Font::Default(), nullptr);
        (void)engine::TextLayout::Build("等级 12", style);  // a label laid out without a font
    }
    EXPECT_EQ(Log::CountContaining("cannot open font"), 1);

    // Pointing it anywhere, even at the same file again, tries once more.
    Font::SetDefaultPath(broken);
    EXPECT_EQ(Font::Default(), nullptr);
    EXPECT_EQ(Log::CountContaining("cannot open font"), 2);
    Font::SetDefaultPath(real);
    EXPECT_NE(Font::Default(), nullptr);
}

}  // namespace
