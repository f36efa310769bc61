#include "engine/render/Font.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/FileSource.h"
#include "engine/core/Log.h"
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

}  // namespace
