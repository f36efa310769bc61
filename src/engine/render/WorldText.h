#pragma once
// Text lying on the ground plane (floating damage numbers). Laid out like a sprite: in
// the node's local X-Z plane, reading along +X with its top toward +Z, its anchor (the
// alignment point of the box: e.g. centre-middle) at the node's origin. Size is the em
// height in world units; glyphs are rasterised at FontPixelSize whatever the zoom.
//
// Per-character effects edit DisplayChars() after each layout (they are reset from the
// layout whenever the text or style changes, and by ResetDisplay()); an edit counts from
// the next draw after the DisplayChars() call that made it, so take the reference anew
// for each frame's edits rather than keeping it.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextLayout.h"
#include "engine/render/WorldView.h"

namespace engine {

template <class T>
class ClassBuilder;

class WorldText : public Component {
public:
    // An outline this many world units wide (at scale 1) in OutlineColor, under the
    // glyphs (0: none); template fields.
    float Outline = 0;
    Color OutlineColor{0, 0, 0, 1};

    ~WorldText() override;
    static void Reflect(ClassBuilder<WorldText>& c);

    const std::string& Text() const { return _text; }
    void SetText(const std::string& text);
    const TextStyle& Style() const { return _style; }
    // Style.Size is in world units here; Style.RasterSize picks the glyph resolution.
    void SetStyle(const TextStyle& style);
    void SetColor(Color color);
    Color GetColor() const { return _style.Tint; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // The layout of the current text (built when first needed after a change).
    const TextLayout& Layout();
    std::vector<TextChar>& DisplayChars();
    void ResetDisplay();

    bool AppendTo(DrawList& list, const WorldView& view);
    // Asks for what AppendTo reads (the node's transform, the characters) ahead of it.
    void Prefetch() const;
    static const std::vector<WorldText*>& Enabled();
    void OnEnable() override;
    void OnDisable() override;
    // The style a world text starts with (its glyphs' font and raster size).
    static TextStyle DefaultStyle();

private:
    void EnsureLayout();
    bool MayShow(const WorldView& view, Vec3 position, Vec3 scale, float ax, float ay);
    std::string _text;
    TextStyle _style = DefaultStyle();
    int _sortingOrder = 0;
    TextLayout _layout;
    std::vector<TextChar> _display;
    bool _dirty = true;
    // What culling reads of the characters, kept until they may have changed.
    bool _reachStale = true;
    float _charReachX = 0, _charReachZ = 0;
    size_t _visibleChars = 0;
    int _listSlot = -1;
    template <class> friend class DrawableList;
};

}  // namespace engine
