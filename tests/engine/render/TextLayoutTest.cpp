/*
 * Checks text layout from string to quads, using the shipped font. Build turns UTF-8 text and a
 * style into one entry per character plus lines that refer to ranges of those entries, and
 * AppendTo emits quads for the visible ones. The tests cover glyph reuse, line breaking, alignment
 * and raster size. Utf8 decoding is tested last, because character indices in a layout count
 * decoded code points and not bytes.
 */
#include <gtest/gtest.h>

#include "support/DrawnQuads.h"

#include <set>

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Utf8.h"

using namespace engine;

namespace {

class TextLayoutTest : public testing::Test {
protected:
    void SetUp() override {
        font = Font::Default();
        ASSERT_TRUE(font) << "the shipped font is missing: " << Font::DefaultPath();
    }
    // A box of 0 sets no width limit, and wrapping stays off unless asked for.
    TextStyle Style(float box = 0, bool wrap = false) {
        TextStyle s;
        s.Size = 24;
        s.BoxWidth = box;
        s.Wrap = wrap;
        return s;
    }
    // Lines index code points, so the text is decoded before slicing; cutting the UTF-8 bytes at
    // these positions would split CJK characters.
    static std::vector<std::string> LineTexts(const std::string& text, const TextLayout& l) {
        std::u32string codes = Utf8::Decode(text);
        std::vector<std::string> out;
        for (const TextLine& line : l.Lines) out.push_back(Utf8::Encode(codes.substr(line.FirstChar, line.CharCount)));
        return out;
    }
    std::shared_ptr<Font> font;
};

}  // namespace

TEST_F(TextLayoutTest, OneQuadPerVisibleCharacterLatinAndCjkFromOneAtlasPage) {
    std::string text = "Hi 世界!";
    TextLayout l = TextLayout::Build(text, Style());
    ASSERT_EQ(l.Chars.size(), 6u);
    EXPECT_FALSE(l.Chars[2].Visible);  // the space
    EXPECT_EQ(l.VisibleCount(), 5);
    DrawList list;
    // The translation moves the layout's origin to (100, 50), hence the check below that no glyph
    // starts above y = 50.
    l.AppendTo(list, Affine2::Translate({100, 50}), {1000, 3}, {1, 0, 0, 1});
    ASSERT_EQ(list.Quads.size(), 5u);
    std::set<uint32_t> textures;
    float lastX = -1;
    for (const DrawnQuad& q : Drawn(list)) {
        textures.insert(q.Texture.Value);
        EXPECT_GT(q.Corners[1].Position.x, q.Corners[0].Position.x);
        EXPECT_GT(q.Corners[3].Position.y, q.Corners[0].Position.y);
        EXPECT_GT(q.Corners[0].Position.x, lastX);  // left to right
        EXPECT_GE(q.Corners[0].Position.y, 50);
        lastX = q.Corners[0].Position.x;
        EXPECT_TRUE(SameTint(q.Corners[0].Tint, Color{1, 0, 0, 1}));
    }
    // Latin and CJK glyphs share a texture, so the text does not need a texture change between
    // them.
    EXPECT_EQ(textures.size(), 1u);
    // CJK glyphs are about one em wide, Latin ones narrower.
    EXPECT_NEAR(l.Chars[3].Advance, 24, 3);
    EXPECT_LT(l.Chars[0].Advance, l.Chars[3].Advance);
}

TEST_F(TextLayoutTest, EachGlyphIsRasterisedOncePerSize) {
    TextLayout::Build("abcab", Style());
    int first = font->RasterizedCount();
    TextLayout::Build("cab abc", Style());
    // The letters a, b and c are cached from the first string, whatever order they come in.
    EXPECT_EQ(font->RasterizedCount(), first + 1);  // only the space is new
    TextStyle bigger = Style();
    bigger.Size = 30;
    TextLayout::Build("a", bigger);
    // The size is part of what identifies a glyph, so the same letter at 30 is rasterised again.
    EXPECT_EQ(font->RasterizedCount(), first + 2);
}

TEST_F(TextLayoutTest, WrapsAtSpacesBetweenCjkAndInsideOverlongWords) {
    // Each box is half a pixel wider than the first expected line laid out alone.
    auto fits = [&](const char* line) { return TextLayout::Build(line, Style()).Lines[0].Width + 0.5f; };
    struct Case {
        std::string text;
        float box;
        std::vector<std::string> lines;
    };
    // A space or newline stays at the end of the line it closes, so joining the lines gives back
    // the whole text.
    std::vector<Case> cases = {
        {"aaa bbb ccc", fits("aaa bbb"), {"aaa bbb ", "ccc"}},
        {"一二三四五六", fits("一二三四"), {"一二三四", "五六"}},
        // A comma never starts a line: the character before it moves down with it.
        {"一二三，四", fits("一二三"), {"一二", "三，四"}},
        {"aaaaaa", fits("aaaa"), {"aaaa", "aa"}},
        {"ab 一二", fits("ab 一"), {"ab 一", "二"}},
        {"x\n\ny", 0, {"x\n", "\n", "y"}},
    };
    for (const Case& c : cases) {
        TextLayout l = TextLayout::Build(c.text, Style(c.box, c.box > 0));
        EXPECT_EQ(LineTexts(c.text, l), c.lines) << c.text;
        // In the first case the box has room for "aaa bbb" plus half a pixel, yet the line also
        // holds a trailing space. It passes because Width leaves that space out. A box of 0 has no
        // limit, so a huge number stands in.
        for (const TextLine& line : l.Lines) EXPECT_LE(line.Width, c.box > 0 ? c.box : 1e9f) << c.text;
        // Every character keeps its place in the string, whatever line it lands on.
        EXPECT_EQ(l.Chars.size(), Utf8::Decode(c.text).size());
    }
}

TEST_F(TextLayoutTest, AlignsLinesInTheBoxAndSpacesLines) {
    TextStyle s = Style(400);
    s.Align = TextAlign::Center;
    s.LineSpacing = 1.5f;
    s.BoxHeight = 300;
    s.VAlign = TextVAlign::Bottom;
    TextLayout l = TextLayout::Build("ab\nabcd", s);
    ASSERT_EQ(l.Lines.size(), 2u);
    // Each line is centred by its own width, so the shorter one starts further right.
    for (const TextLine& line : l.Lines) EXPECT_NEAR(l.Chars[line.FirstChar].PenX, (400 - line.Width) / 2, 1e-3);
    float step = l.Lines[1].Top - l.Lines[0].Top;
    EXPECT_NEAR(step, font->LineHeight(24) * 1.5f, 1e-3);
    // Bottom alignment puts all the spare height above the first line.
    EXPECT_NEAR(l.Lines[0].Top, 300 - l.Size.y, 1e-3);

    s.Align = TextAlign::Right;
    TextLayout r = TextLayout::Build("abc", s);
    EXPECT_NEAR(r.Chars[0].PenX + r.Lines[0].Width, 400, 1e-3);
}

TEST_F(TextLayoutTest, RasterSizeScalesTheLayoutNotTheGlyphResolution) {
    TextStyle world = Style();
    world.Size = 0.3f;
    world.RasterSize = 48;
    TextLayout l = TextLayout::Build("8", world);
    TextLayout px = TextLayout::Build("8", [&] { TextStyle s = Style(); s.Size = 48; return s; }());
    // The glyph is measured at 48 and scaled by 0.3 / 48, so a 48 pixel advance would become 0.3
    // units.
    EXPECT_NEAR(l.Chars[0].Advance, px.Chars[0].Advance * 0.3f / 48, 1e-5);
    EXPECT_EQ(l.Chars[0].Uv[2].x, px.Chars[0].Uv[2].x);  // the same 48 px glyph
}

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
    EXPECT_EQ(Utf8::Decode("a\xC3\xA9"), U"a\u00E9");
    EXPECT_EQ(Utf8::Decode("\xE4\xB8\x96"), U"\u4E16");
    EXPECT_EQ(Utf8::Decode("\xF0\x9F\x98\x80"), U"\U0001F600");
    // The bad lead byte is replaced alone, and the bracket after it is read again as a character
    // of its own.
    EXPECT_EQ(Utf8::Decode("\xC3("), U"\uFFFD(");        // broken continuation
    // Each byte of a rejected sequence gets its own replacement character, so two bytes give two
    // here and the three-byte surrogate below gives three.
    EXPECT_EQ(Utf8::Decode("\xE4\xB8"), U"\uFFFD\uFFFD");  // truncated
    EXPECT_EQ(Utf8::Decode("\xC0\xAF"), U"\uFFFD\uFFFD");  // overlong
    EXPECT_EQ(Utf8::Decode("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");  // surrogate
    EXPECT_EQ(Utf8::Encode(U"a\u00E9\u4E16\U0001F600"), "a\xC3\xA9\xE4\xB8\x96\xF0\x9F\x98\x80");
}
