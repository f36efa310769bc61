// Faulty sprite sources stop the build with the file, the line and the reason.
#include <gtest/gtest.h>

#include "ToolFixture.h"
#include "lib/SourceError.h"

namespace {

// One faulty source and the error it must give. What is only a label for failure messages, so it
// can be reworded freely.
struct BadSource {
    const char* What;
    const char* Source;
    // Counted from 1 within Source. A fault of a whole block is expected at the line that opens
    // it: 2 for the block without end, 5 for the repeated sprite, where its second block starts.
    int Line;
    const char* Reason;  // a part of the message
};

// The sources compile against the fixture's palette, so adding a key Q or a colour named purple
// there would break a case. Columns count pixels from 1 without the leading bar: in |kQ| the Q is
// column 2.
const BadSource kCases[] = {
    {"colour outside the palette", "atlas A\nsprite s\n|kk|\n|kQ|\nend\n", 4, "colour 'Q' (column 2) is not in the palette"},
    {"ragged rows", "atlas A\nsprite s\n|kkk|\n|kk|\nend\n", 4, "ragged rows: this row has 2 pixels, the first has 3"},
    {"unknown recipe", "atlas A\nsprite s 4x4\n  fill k\n  zigzag 1 2 3\nend\n", 4, "unknown operation \"zigzag\""},
    {"wrong argument count", "atlas A\nsprite s 4x4\n  rect 0 0 2 white\nend\n", 3, "\"rect\" takes 5 arguments, not 4"},
    {"named colour outside the palette", "atlas A\nsprite s 4x4\n  fill purple\nend\n", 3, "colour \"purple\" is not in the palette"},
    {"missing frame", "atlas A\nanim a 2x2 controller=X/a\n  fill red\n  state Run frames=base,=A/nothere\nend\n", 4,
     "missing frame: state Run names \"A/nothere\""},
    {"state with no frames", "atlas A\nanim a 2x2 controller=X/a\n  fill red\n  state Run fps=5\nend\n", 4,
     "has no frames and no duration"},
    {"unknown frame step", "atlas A\nanim a 2x2 controller=X/a\n  fill red\n  state Run frames=wobble:2\nend\n", 4,
     "unknown frame step \"wobble:2\""},
    {"block without end", "atlas A\nsprite s 2x2\n  fill red\n", 2, "the block has no \"end\""},
    {"unknown statement", "atlas A\npicture s 2x2\n", 2, "unknown statement \"picture\""},
    {"sprite without atlas", "sprite s 2x2\n  fill red\nend\n", 1, "has no atlas"},
    {"unknown shape", "atlas A\nsprite s 2x2\n  use blob\nend\n", 3, "no shape is called \"blob\""},
    {"unset parameter", "atlas A\nsprite s 2x2\n  fill $tone\nend\n", 3, "parameter $tone has no value"},
    {"same sprite twice", "atlas A\nsprite s 2x2\n  fill red\nend\nsprite s 2x2\n  fill red\nend\n", 5,
     "atlas A already has a sprite \"s\" (from bad.sprites:2)"},
};

class SpriteSourceErrorTest : public testing::TestWithParam<BadSource> {};

TEST_P(SpriteSourceErrorTest, NamesFileLineAndReason) {
    const BadSource& c = GetParam();
    try {
        tooltest::Compile(c.Source, "bad.sprites");
        // Reached only when Compile returns. FAIL records the failure and leaves the test; by
        // default it throws nothing, so the handler below does not see it.
        FAIL() << c.What << ": compiled without an error";
    } catch (const sprites::SourceError& e) {
        EXPECT_EQ(e.File, "bad.sprites") << c.What;
        EXPECT_EQ(e.Line, c.Line) << c.What << ": " << e.what();
        EXPECT_NE(e.Reason.find(c.Reason), std::string::npos) << c.What << ": " << e.what();
        // A backward search from position 0 can match only at the very start, so a result of 0
        // means the text begins with the prefix, such as "bad.sprites:4: ".
        EXPECT_EQ(std::string(e.what()).rfind("bad.sprites:" + std::to_string(c.Line) + ": ", 0), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SpriteSourceErrorTest, testing::ValuesIn(kCases));

TEST(PaletteTest, RejectsMalformedEntriesByLine) {
    struct Case {
        // One entry per line: key, name, colour. When two entries clash, the error belongs to the
        // second.
        const char* Text;
        int Line;
        const char* Reason;
    } cases[] = {
        {". clear #00000000\nk ink #12345\n", 2, "is not #RRGGBB or #RRGGBBAA"},
        {". clear #00000000\n. dot #ffffff\n", 2, "key '.' is used twice"},
        {"a one #000000\nb one #ffffff\n", 2, "name \"one\" is used twice"},
        {"ab wide #000000\n", 1, "a key is one character"},
        {"n none #000000\n", 1, "reserved"},
    };
    for (const Case& c : cases) {
        try {
            sprites::Palette::Parse(c.Text, "p.txt");
            // Unlike FAIL, this does not leave the test, so the remaining entries are still
            // checked.
            ADD_FAILURE() << c.Text;
        } catch (const sprites::SourceError& e) {
            EXPECT_EQ(e.Line, c.Line) << e.what();
            EXPECT_NE(e.Reason.find(c.Reason), std::string::npos) << e.what();
        }
    }
}

}  // namespace
