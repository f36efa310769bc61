#pragma once
// UTF-8 text laid out as one quad per character, so text effects can move, scale or
// recolour characters one by one before the quads are appended to a DrawList.
//
// Layout space: pixels at the style's Size, origin at the top-left of the text box, y
// down. Lines wrap at spaces for Latin text and between any two CJK characters; a word
// wider than the box breaks between letters; closing punctuation never starts a line.
// '\n' breaks the line. Spaces at a wrap point are kept as invisible characters.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Affine2.h"
#include "engine/render/DrawList.h"

namespace engine {

class Font;

enum class TextAlign { Left, Center, Right };

// Where an outline's copies of a glyph sit, as multiples of its width: eight around the
// glyph, drawn under it, so light text stays readable over light ground and effects.
inline constexpr Vec2 OutlineOffsets[8] = {{1, 0},       {-1, 0},        {0, 1},          {0, -1},
                                           {0.7f, 0.7f}, {-0.7f, 0.7f},  {0.7f, -0.7f},   {-0.7f, -0.7f}};
enum class TextVAlign { Top, Middle, Bottom };

struct TextStyle {
    std::shared_ptr<Font> Face;  // nullptr: Font::Default()
    float Size = 32;             // em size in layout units
    int RasterSize = 0;          // glyph pixel size; 0: Size rounded (UI text is 1:1)
    Color Tint = Color::White();
    TextAlign Align = TextAlign::Left;
    TextVAlign VAlign = TextVAlign::Top;
    float LineSpacing = 1;       // multiple of the face's line height
    float BoxWidth = 0;          // width for alignment and wrapping; 0: the widest line
    float BoxHeight = 0;         // height for vertical alignment; 0: the text's height
    bool Wrap = false;           // wrap at BoxWidth (ignored when BoxWidth is 0)
};

// One character of the text, visible or not (spaces, line breaks): indices match the
// decoded string's code points.
struct TextChar {
    char32_t Code = 0;
    int Line = 0;
    bool Visible = false;      // has ink; only visible characters produce quads
    TextureId Texture;
    Vec2 Corners[4];           // layout space: top-left, top-right, bottom-right, bottom-left
    Vec2 Uv[4];
    Color Tint = Color::White();
    float PenX = 0;            // pen position on its line and advance, layout units
    float Advance = 0;
};

struct TextLine {
    int FirstChar = 0;
    int CharCount = 0;
    float Width = 0;     // ink advance, trailing spaces excluded
    float Top = 0;       // layout y of the line's top
    float Baseline = 0;  // layout y of the baseline
};

class TextLayout {
public:
    static TextLayout Build(std::string_view utf8, const TextStyle& style);

    std::vector<TextChar> Chars;
    std::vector<TextLine> Lines;
    Vec2 Size;  // extent of the laid-out lines (before box alignment)
    int VisibleCount() const;

    // Appends one quad per visible character of `chars` (Chars, or an effect's edited
    // copy of it), mapped by `toTarget` from layout space to target pixels, its tint
    // multiplied by `multiply`.
    static void AppendTo(const std::vector<TextChar>& chars, DrawList& list, const Affine2& toTarget,
                         SortKey key, Color multiply = Color::White(), int clip = -1);
    void AppendTo(DrawList& list, const Affine2& toTarget, SortKey key, Color multiply = Color::White(),
                  int clip = -1) const {
        AppendTo(Chars, list, toTarget, key, multiply, clip);
    }
};

}  // namespace engine
