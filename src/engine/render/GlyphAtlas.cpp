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
    // The page starts fully transparent, so the padding is already clear.
    for (int row = 0; row < height; ++row) {
        uint8_t* dst = data->Rgba.data() + (static_cast<size_t>(y + 1 + row) * _pageSize + x + 1) * 4;
        const uint8_t* src = alpha + static_cast<size_t>(row) * pitch;
        for (int col = 0; col < width; ++col, dst += 4) {
            dst[0] = dst[1] = dst[2] = 255;
            dst[3] = src[col];
        }
    }
    TextureStore::Instance().Touch(page.Texture);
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
    std::vector<uint8_t> clear(static_cast<size_t>(_pageSize) * _pageSize * 4, 0);
    // Clear texels are white with no coverage, so linear filtering at a glyph's edge
    // blends toward white, never toward black.
    for (size_t i = 0; i < clear.size(); i += 4) clear[i] = clear[i + 1] = clear[i + 2] = 255;
    page.Texture = TextureStore::Instance().Create(_pageSize, _pageSize, std::move(clear),
                                                   "glyphs#" + std::to_string(_pages.size()));
    if (TextureData* data = TextureStore::Instance().GetMutable(page.Texture)) data->Smooth = true;
    _pages.push_back(std::move(page));
}

}  // namespace engine
