#pragma once
// Pages of packed glyph bitmaps, each page one texture of the TextureStore. Shelf
// packing with 1 pixel of transparent padding around every bitmap, so linear sampling
// never bleeds a neighbour in; the padding is white with no coverage, so filtering at a
// glyph's edge blends toward white, never toward black. A new page starts when a bitmap
// fits nowhere. Adding a glyph changes only its rectangle of the page, and backends
// upload just that.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct AtlasSlot {
    TextureId Texture;
    int X = 0, Y = 0;  // top-left of the bitmap in the page (inside the padding)
    Rect Uv;           // the bitmap in 0..1 page coordinates
};

class GlyphAtlas {
public:
    explicit GlyphAtlas(int pageSize = 1024) : _pageSize(pageSize) {}
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Copies an alpha-only bitmap (rows top to bottom) in as white texels. Empty slot for
    // an empty bitmap or one larger than a page.
    AtlasSlot Add(int width, int height, const uint8_t* alpha, int pitch);

    int PageSize() const { return _pageSize; }
    int PageCount() const { return static_cast<int>(_pages.size()); }
    TextureId Page(int index) const { return _pages[index].Texture; }

private:
    struct Shelf {
        int Y = 0, Height = 0, NextX = 0;
    };
    struct PageState {
        TextureId Texture;
        std::vector<Shelf> Shelves;
        int NextShelfY = 0;
    };
    bool Place(PageState& page, int w, int h, int& x, int& y);
    void NewPage();

    int _pageSize;
    std::vector<PageState> _pages;
};

}  // namespace engine
