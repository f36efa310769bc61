#include "engine/render/GlyphAtlas.h"

#include "engine/render/TextureStore.h"

namespace engine {

GlyphAtlas::~GlyphAtlas() {
    for (PageState& page : _pages) TextureStore::Instance().Release(page.Texture);
}

AtlasSlot GlyphAtlas::Add(int width, int height, const uint8_t* alpha, int pitch) {
    if (width <= 0 || height <= 0 || !alpha) return {};
    int w = width + 2, h = height + 2;  // 1 px of padding on every side
    if (w > _pageSize || h > _pageSize) return {};
    int x = 0, y = 0;
    if (_pages.empty() || !Place(_pages.back(), w, h, x, y)) {
        NewPage();
        if (!Place(_pages.back(), w, h, x, y)) return {};
    }
    PageState& page = _pages.back();
    TextureData* data = TextureStore::Instance().GetMutable(page.Texture);
    if (!data) return {};
    // The padding ring is written as clear white with the bitmap: the rest of a page is
    // never sampled, so it is left as allocated.
    for (int row = 0; row < h; ++row) {
        uint8_t* dst = data->Rgba.data() + (static_cast<size_t>(y + row) * _pageSize + x) * 4;
        bool ink = row > 0 && row <= height;
        const uint8_t* src = ink ? alpha + static_cast<size_t>(row - 1) * pitch : nullptr;
        for (int col = 0; col < w; ++col, dst += 4) {
            dst[0] = dst[1] = dst[2] = 255;
            dst[3] = ink && col > 0 && col <= width ? src[col - 1] : 0;
        }
    }
    TextureStore::Instance().TouchRect(page.Texture, x, y, w, h);
    AtlasSlot slot;
    slot.Texture = page.Texture;
    slot.X = x + 1;
    slot.Y = y + 1;
    float inv = 1.0f / static_cast<float>(_pageSize);
    slot.Uv = {slot.X * inv, slot.Y * inv, width * inv, height * inv};
    return slot;
}

bool GlyphAtlas::Place(PageState& page, int w, int h, int& x, int& y) {
    // First shelf tall enough (but not wastefully so) with room left on its right.
    for (Shelf& shelf : page.Shelves) {
        if (h <= shelf.Height && h * 4 >= shelf.Height * 3 && shelf.NextX + w <= _pageSize) {
            x = shelf.NextX;
            y = shelf.Y;
            shelf.NextX += w;
            return true;
        }
    }
    if (page.NextShelfY + h > _pageSize) return false;
    page.Shelves.push_back({page.NextShelfY, h, w});
    x = 0;
    y = page.NextShelfY;
    page.NextShelfY += h;
    return true;
}

void GlyphAtlas::NewPage() {
    PageState page;
    // Zeroed, not filled: each glyph writes its own padding (see Add), so a new page costs
    // an allocation and no pass over its texels.
    std::vector<uint8_t> texels(static_cast<size_t>(_pageSize) * _pageSize * 4);
    page.Texture = TextureStore::Instance().Create(_pageSize, _pageSize, std::move(texels),
                                                   "glyphs#" + std::to_string(_pages.size()));
    if (TextureData* data = TextureStore::Instance().GetMutable(page.Texture)) data->Smooth = true;
    _pages.push_back(std::move(page));
}

}  // namespace engine
