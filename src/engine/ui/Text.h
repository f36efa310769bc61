#pragma once
// A text element: a UTF-8 string laid out in the node's rectangle (alignment, wrapping)
// with the game's CJK font, drawn as one quad per character.
//
// Per-character access for effects: Layout() is the rest pose (re-laid out whenever the
// string, the style or the rectangle's size changed); DisplayedChars() is what draws,
// a copy of the rest pose that effects may move and recolour. ForceMeshUpdate() lays
// out now and resets the displayed characters to the rest pose. Version() counts the
// changes of string and style, so an effect can tell that its text changed.
//
// Text is not a raycast target unless its template says so: labels over the fight must
// not swallow touches meant for the joystick below.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Font;
}

namespace engine::ui {

class Text : public Graphic {
public:
    float FontSize = 32;
    TextAlign Align = TextAlign::Left;
    TextVAlign VAlign = TextVAlign::Top;
    bool Wrap = true;
    float LineSpacing = 1;
    // An outline this many canvas units wide in OutlineColor, under the glyphs (0: none).
    float Outline = 0;
    Color OutlineColor{0, 0, 0, 1};

    Text() { RaycastTarget = false; }
    static void Reflect(ClassBuilder<Text>& c);

    const std::string& GetText() const { return _text; }
    void SetText(const std::string& text);
    // nullptr: the game's default font.
    void SetFont(std::shared_ptr<Font> font);

    void ForceMeshUpdate();
    // Draws these characters' glyphs now at the font and size this text shows, so that
    // showing them later rasterises nothing.
    void Rasterize(std::string_view characters) const;
    const TextLayout& Layout();
    std::vector<TextChar>& DisplayedChars();
    uint32_t Version();

    void Populate(std::vector<UiQuad>& out) override;

private:
    TextStyle CurrentStyle() const;
    bool StyleChanged(const TextStyle& style) const;
    // Lays out again when anything the layout depends on changed.
    void EnsureLayout();

    std::string _text;
    std::shared_ptr<Font> _font;
    TextLayout _layout;
    std::vector<TextChar> _displayed;
    bool _dirty = true;
    TextStyle _laidOutStyle;
    uint32_t _version = 0;
};

}  // namespace engine::ui
