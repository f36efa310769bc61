/*
 * Turns a string and its style into laid-out characters, and those into textured quads. Layout is
 * lazy: the setters only mark the text dirty, and the accessors and Populate go through
 * EnsureLayout, which rebuilds when the text is dirty or the style computed now differs from the
 * one last laid out. Public style fields can therefore be written directly. The rest pose lives in
 * _layout and the drawn pose in _displayed, which effects edit.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Text::Reflect(ClassBuilder<Text>& c) {
    c.Base("Graphic")
        .Field("Text", &Text::_text)
        .Field("FontSize", &Text::FontSize, 1, 512)
        .Field("Align", &Text::Align)
        .Field("VAlign", &Text::VAlign)
        .Field("Wrap", &Text::Wrap)
        .Field("LineSpacing", &Text::LineSpacing)
        .Field("Outline", &Text::Outline)
        .Field("OutlineColor", &Text::OutlineColor);
}

// Setting the same string again leaves the layout, the version and whatever effects did to the
// letters untouched.
void Text::SetText(const std::string& text) {
    if (text == _text) return;
    _text = text;
    _dirty = true;
}

void Text::SetFont(std::shared_ptr<Font> font) {
    _font = std::move(font);
    _dirty = true;
}

void Text::Rasterize(std::string_view characters) const { TextLayout::Build(characters, CurrentStyle()); }

TextStyle Text::CurrentStyle() const {
    TextStyle style;
    style.Face = _font;
    style.Size = FontSize;
    // Glyphs rasterised at the size they show on screen, so scaled canvases stay sharp.
    float pixelsPerUnit = std::fabs(GetNode()->LossyScale().y);
    // FontSize 32 under a scale of 1.5 (or -1.5, mirrored) rasterises at 48. A scale of 0 falls
    // back to 1, so the size does not collapse to zero.
    style.RasterSize = static_cast<int>(std::lround(FontSize * (pixelsPerUnit > 0 ? pixelsPerUnit : 1)));
    style.Align = Align;
    style.VAlign = VAlign;
    style.LineSpacing = LineSpacing;
    engine::Rect r = RectTransform::Of(*GetNode()).LocalRect();
    style.BoxWidth = r.width;
    style.BoxHeight = r.height;
    style.Wrap = Wrap;
    return style;
}

bool Text::StyleChanged(const TextStyle& s) const {
    const TextStyle& o = _laidOutStyle;
    return s.Face != o.Face || s.Size != o.Size || s.RasterSize != o.RasterSize || s.Align != o.Align ||
           s.VAlign != o.VAlign || s.LineSpacing != o.LineSpacing || s.BoxWidth != o.BoxWidth ||
           s.BoxHeight != o.BoxHeight || s.Wrap != o.Wrap;
}

void Text::EnsureLayout() {
    TextStyle style = CurrentStyle();
    if (!_dirty && !StyleChanged(style)) return;
    // Putting the old raster size back tells a pure change of scale from every other change of
    // style.
    TextStyle atOldRaster = style;
    atOldRaster.RasterSize = _laidOutStyle.RasterSize;
    // Only drawn at another scale (a screenshot of another size, a resized window): the
    // letters keep what effects did to them, or a look at the screen would undo it.
    const bool keepEffects = !_dirty && !StyleChanged(atOldRaster);
    TextLayout layout = TextLayout::Build(_text, style);
    std::vector<TextChar> displayed = layout.Chars;
    // The counts are checked before indexing because DisplayedChars hands out a mutable vector
    // that a caller may have resized.
    if (keepEffects && displayed.size() == _displayed.size() && _layout.Chars.size() == _displayed.size())
        for (size_t i = 0; i < displayed.size(); ++i) {
            // The effect's offset from the old rest pose is carried to the new one: a corner moved
            // from 10 to 13 whose new rest position is 12 ends at 15.
            for (int k = 0; k < 4; ++k)
                displayed[i].Corners[k] += _displayed[i].Corners[k] - _layout.Chars[i].Corners[k];
            displayed[i].Tint = _displayed[i].Tint;
        }
    _layout = std::move(layout);
    _displayed = std::move(displayed);
    _laidOutStyle = style;
    _dirty = false;
    // Rises on every rebuild, so a new rectangle size or screen scale raises it too.
    ++_version;
}

void Text::ForceMeshUpdate() {
    EnsureLayout();
    // EnsureLayout leaves the displayed characters alone when nothing changed, so this copy is
    // what drops the effects.
    _displayed = _layout.Chars;
}

const TextLayout& Text::Layout() {
    EnsureLayout();
    return _layout;
}

std::vector<TextChar>& Text::DisplayedChars() {
    EnsureLayout();
    return _displayed;
}

uint32_t Text::Version() {
    EnsureLayout();
    return _version;
}

void Text::Populate(std::vector<UiQuad>& out) {
    EnsureLayout();
    engine::Rect r = RectTransform::Of(*GetNode()).LocalRect();
    Color base = Tint;
    Color state = StateTint();
    float top = r.y + r.height;
    auto emit = [&](const TextChar& ch, Color tint, Vec2 offset) {
        UiQuad q;
        q.Texture = ch.Texture;
        // Layout y runs down from the top of the rectangle, UI y runs up. With r.y -50 and height
        // 100, top is 50 and a corner at 20 lands at 30.
        for (int i = 0; i < 4; ++i)
            q.Corners[i] = {{r.x + ch.Corners[i].x + offset.x, top - ch.Corners[i].y + offset.y}, tint, ch.Uv[i]};
        out.push_back(q);
    };
    // Every outline first, so no outline covers a neighbouring glyph.
    if (Outline > 0)
        for (const TextChar& ch : _displayed) {
            if (!ch.Visible) continue;
            Color tint = OutlineColor;
            // The outline fades together with its glyph but keeps its own colour.
            tint.a *= ch.Tint.a * base.a * state.a;
            for (Vec2 d : OutlineOffsets) emit(ch, tint, d * Outline);
        }
    for (const TextChar& ch : _displayed) {
        if (!ch.Visible) continue;
        emit(ch,
             {ch.Tint.r * base.r * state.r, ch.Tint.g * base.g * state.g, ch.Tint.b * base.b * state.b,
              ch.Tint.a * base.a * state.a},
             {});
    }
}

}  // namespace engine::ui
