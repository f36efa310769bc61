/*
 * Turns UTF-8 text into positioned character quads and appends them to a draw list. Build decodes
 * the text, fetches glyphs and advances, has BreakLines cut the code points into spans, then walks
 * a pen along each span to fill Lines and Chars. AlignAndPlace runs last, because centring needs
 * the finished line widths and total size. Codes, glyphs, advances and Chars share one index per
 * code point, so characters without ink keep their entries too.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Font.h"
#include "engine/render/Utf8.h"

namespace engine {
namespace {

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000' || c == U'\u00A0'; }

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Punctuation that must not start a line, and that must not end one.
bool IsClosing(char32_t c) {
    static const std::u32string set = U"，。、；：！？）」』】》〉…—·,.;:!?)]}%”’";
    return set.find(c) != std::u32string::npos;
}
bool IsOpening(char32_t c) {
    static const std::u32string set = U"（「『【《〈“‘([{";
    return set.find(c) != std::u32string::npos;
}

// Needs i of at least 1, since the previous character is read. The refusals come first: a space
// stays with the text before it, and closing punctuation stays attached to the character before
// it.
bool CanBreakBefore(const std::u32string& s, size_t i) {
    char32_t prev = s[i - 1], cur = s[i];
    if (IsSpace(cur) || IsClosing(cur) || IsOpening(prev)) return false;
    return IsSpace(prev) || IsCjk(cur) || IsCjk(prev);
}

struct Span {
    size_t First, End;  // [First, End) code points; End includes a '\n' ending the line
};

// Cuts s greedily in one pass. The spans join up and cover all of s, so an empty string gives one
// empty span and a final '\n' is followed by an empty last line.
std::vector<Span> BreakLines(const std::u32string& s, const std::vector<float>& adv, float width, bool wrap) {
    std::vector<Span> lines;
    size_t start = 0, lastBreak = 0;
    float x = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == U'\n') {
            lines.push_back({start, i + 1});
            start = i + 1;
            lastBreak = start;
            x = 0;
            continue;
        }
        if (i > start && CanBreakBefore(s, i)) lastBreak = i;
        // Spaces hang past the edge; anything else that overflows moves down.
        while (wrap && i > start && !IsSpace(s[i]) && x + adv[i] > width + 1e-3f) {
            // With no break point past its start, a line is cut right before i. With width 100 and
            // 30 per character, "ab cdef" overflows at c and breaks after the space, then
            // overflows at f with no break left, giving "ab ", "cde" and "f".
            size_t at = lastBreak > start ? lastBreak : i;
            lines.push_back({start, at});
            start = at;
            lastBreak = start;
            x = 0;
            // Characters carried down from the old line count toward the new one; if they and s[i]
            // are still too wide, the loop cuts again.
            for (size_t k = start; k < i; ++k) x += adv[k];
        }
        x += adv[i];
    }
    lines.push_back({start, s.size()});
    return lines;
}

// Moves lines to their box alignment and gives every inked character its quad.
void AlignAndPlace(TextLayout& layout, const std::vector<const Glyph*>& glyphs, const TextStyle& style, float scale) {
    // With no box size the text's own extent serves, so the widest line gets no shift. In a box
    // 200 wide a centred line of 120 moves right by 40; one wider than the box gets a negative
    // shift and sticks out on both sides.
    float boxW = style.BoxWidth > 0 ? style.BoxWidth : layout.Size.x;
    float boxH = style.BoxHeight > 0 ? style.BoxHeight : layout.Size.y;
    float dy = style.VAlign == TextVAlign::Top ? 0 : style.VAlign == TextVAlign::Middle ? (boxH - layout.Size.y) * 0.5f
                                                                                       : boxH - layout.Size.y;
    for (TextLine& line : layout.Lines) {
        float dx = style.Align == TextAlign::Left ? 0 : style.Align == TextAlign::Center ? (boxW - line.Width) * 0.5f
                                                                                        : boxW - line.Width;
        line.Top += dy;
        line.Baseline += dy;
        for (int i = line.FirstChar; i < line.FirstChar + line.CharCount; ++i) {
            TextChar& c = layout.Chars[i];
            c.PenX += dx;
            const Glyph* g = glyphs[i];
            if (!g || !g->Texture || IsSpace(c.Code)) continue;
            // Glyph offsets count from the line's top, not its baseline, so Top must already hold
            // the vertical shift.
            float x0 = c.PenX + g->OffsetX * scale, y0 = line.Top + g->OffsetY * scale;
            float x1 = x0 + g->Width * scale, y1 = y0 + g->Height * scale;
            c.Visible = true;
            c.Texture = g->Texture;
            c.Corners[0] = {x0, y0};
            c.Corners[1] = {x1, y0};
            c.Corners[2] = {x1, y1};
            c.Corners[3] = {x0, y1};
            Rect uv = g->Uv;
            c.Uv[0] = {uv.x, uv.y};
            c.Uv[1] = {uv.x + uv.width, uv.y};
            c.Uv[2] = {uv.x + uv.width, uv.y + uv.height};
            c.Uv[3] = {uv.x, uv.y + uv.height};
        }
    }
}

}  // namespace

TextLayout TextLayout::Build(std::string_view utf8, const TextStyle& style) {
    TextLayout layout;
    std::u32string codes = Utf8::Decode(utf8);
    std::shared_ptr<Font> font = style.Face ? style.Face : Font::Default();
    int raster = style.RasterSize > 0 ? style.RasterSize : std::max(1, static_cast<int>(std::lround(style.Size)));
    float scale = style.Size / static_cast<float>(raster);

    layout.Chars.resize(codes.size());
    std::vector<const Glyph*> glyphs(codes.size(), nullptr);
    std::vector<float> adv(codes.size(), 0);
    for (size_t i = 0; i < codes.size(); ++i) {
        layout.Chars[i].Code = codes[i];
        layout.Chars[i].Tint = style.Tint;
        if (!font || codes[i] == U'\n' || codes[i] == U'\r') continue;
        char32_t shown = codes[i] == U'\t' ? U' ' : codes[i];
        glyphs[i] = &font->GetGlyph(shown, raster);
        adv[i] = glyphs[i]->Advance * scale;
        // Kerning goes into the previous character's advance, so it must be added before
        // BreakLines sums the advances. Nothing is kerned across a '\n'.
        if (i > 0 && codes[i - 1] != U'\n') adv[i - 1] += font->Kerning(codes[i - 1], shown, raster) * scale;
    }

    bool wrap = style.Wrap && style.BoxWidth > 0;
    std::vector<Span> spans = BreakLines(codes, adv, style.BoxWidth, wrap);
    float lineStep = (font ? font->LineHeight(raster) : style.Size) * scale * style.LineSpacing;
    float ascent = (font ? font->Ascent(raster) : style.Size) * scale;
    float lineHeight = (font ? font->LineHeight(raster) : style.Size) * scale;

    float widest = 0;
    for (size_t l = 0; l < spans.size(); ++l) {
        TextLine line;
        line.FirstChar = static_cast<int>(spans[l].First);
        line.CharCount = static_cast<int>(spans[l].End - spans[l].First);
        line.Top = static_cast<float>(l) * lineStep;
        line.Baseline = line.Top + ascent;
        float pen = 0, inked = 0;
        for (size_t i = spans[l].First; i < spans[l].End; ++i) {
            TextChar& c = layout.Chars[i];
            c.Line = static_cast<int>(l);
            c.PenX = pen;
            c.Advance = adv[i];
            pen += adv[i];
            // Trailing spaces move the pen but not the width: two letters and two spaces of 10
            // each give 20.
            if (!IsSpace(codes[i]) && codes[i] != U'\n') inked = pen;
        }
        line.Width = inked;
        widest = std::max(widest, inked);
        layout.Lines.push_back(line);
    }
    // LineSpacing stretches only the steps between lines: three lines of height 20 at spacing 1.5
    // give 2 * 30 + 20 = 80.
    layout.Size = {widest, spans.empty() ? 0 : (spans.size() - 1) * lineStep + lineHeight};

    AlignAndPlace(layout, glyphs, style, scale);
    return layout;
}

int TextLayout::VisibleCount() const {
    return static_cast<int>(std::count_if(Chars.begin(), Chars.end(), [](const TextChar& c) { return c.Visible; }));
}

// Each visible character gets its own AddQuads call, because its glyph may sit on a different
// texture from its neighbour's.
void TextLayout::AppendTo(const std::vector<TextChar>& chars, DrawList& list, const Affine2& toTarget, SortKey key,
                          Color multiply, int clip) {
    for (const TextChar& c : chars) {
        if (!c.Visible) continue;
        const uint32_t tint =
            PackTint({c.Tint.r * multiply.r, c.Tint.g * multiply.g, c.Tint.b * multiply.b, c.Tint.a * multiply.a});
        BatchVertex* out = list.AddQuads(c.Texture, key, clip, 1);
        for (int k = 0; k < 4; ++k) SetCorner(out[k], toTarget.Apply(c.Corners[k]), tint, c.Uv[k]);
    }
}

}  // namespace engine
