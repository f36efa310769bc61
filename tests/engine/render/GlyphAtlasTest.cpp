#include <gtest/gtest.h>

#include "engine/render/GlyphAtlas.h"
#include "engine/render/TextureStore.h"

using namespace engine;

TEST(GlyphAtlas, PadsEveryBitmapAndStartsANewPageWhenFull) {
    GlyphAtlas atlas(64);
    std::vector<uint8_t> ink(30 * 30, 200);
    AtlasSlot a = atlas.Add(30, 30, ink.data(), 30);
    AtlasSlot b = atlas.Add(30, 30, ink.data(), 30);
    ASSERT_TRUE(a.Texture);
    EXPECT_EQ(a.Texture, b.Texture);
    EXPECT_EQ(a.X, 1);
    EXPECT_EQ(b.X, 33);  // 30 px plus a pixel of padding on both sides
    const TextureData* page = TextureStore::Instance().Get(a.Texture);
    auto alphaAt = [&](int x, int y) { return page->Rgba[(y * 64 + x) * 4 + 3]; };
    EXPECT_EQ(alphaAt(1, 1), 200);
    EXPECT_EQ(page->Rgba[(1 * 64 + 1) * 4], 255);  // white texels, tinted by vertices
    EXPECT_EQ(alphaAt(31, 1), 0);   // padding right of a
    EXPECT_EQ(alphaAt(1, 31), 0);   // padding below a
    EXPECT_TRUE(page->Smooth);
    EXPECT_FLOAT_EQ(a.Uv.width, 30.0f / 64);

    AtlasSlot c = atlas.Add(30, 30, ink.data(), 30);  // a second shelf still fits
    AtlasSlot d = atlas.Add(30, 30, ink.data(), 30);
    AtlasSlot e = atlas.Add(30, 30, ink.data(), 30);  // 3 shelves of 32 do not fit in 64
    EXPECT_EQ(c.Texture, a.Texture);
    EXPECT_EQ(d.Texture, a.Texture);
    EXPECT_NE(e.Texture, a.Texture);
    EXPECT_EQ(atlas.PageCount(), 2);
    EXPECT_FALSE(atlas.Add(63, 63, ink.data(), 30).Texture);  // too big for any page
}

TEST(GlyphAtlas, ReleasesItsPagesWithIt) {
    size_t before = TextureStore::Instance().Count();
    {
        GlyphAtlas atlas(32);
        uint8_t one = 255;
        atlas.Add(1, 1, &one, 1);
        EXPECT_EQ(TextureStore::Instance().Count(), before + 1);
    }
    EXPECT_EQ(TextureStore::Instance().Count(), before);
}

// A glyph changes only its own rectangle of the page (padding included), so a backend
// uploads that and not the whole page; the padding reads as clear white.
TEST(GlyphAtlas, AGlyphTouchesOnlyItsRectangleAndPadsItWithClearWhite) {
    GlyphAtlas atlas(64);
    std::vector<uint8_t> ink(4 * 3, 255);
    AtlasSlot first = atlas.Add(4, 3, ink.data(), 4);
    const TextureData* page = TextureStore::Instance().Get(first.Texture);
    uint32_t full = page->FullVersion;
    AtlasSlot second = atlas.Add(4, 3, ink.data(), 4);
    ASSERT_EQ(second.Texture, first.Texture);
    EXPECT_EQ(page->FullVersion, full);
    ASSERT_EQ(page->Partial.size(), 2u);
    const TextureData::Region& r = page->Partial.back();
    EXPECT_EQ(r.Version, page->Version);
    EXPECT_EQ((std::vector<int>{r.X, r.Y, r.Width, r.Height}), (std::vector<int>{6, 0, 6, 5}));
    for (int x : {second.X - 1, second.X + 4})
        for (int y = 0; y < 5; ++y) {
            const uint8_t* t = &page->Rgba[(y * 64 + x) * 4];
            EXPECT_EQ((std::vector<int>{t[0], t[1], t[2], t[3]}), (std::vector<int>{255, 255, 255, 0})) << x << "," << y;
        }
}

TEST(TextureStore, RectangleChangesAreLoggedUntilAWholeChangeOrTooManyOfThem) {
    TextureStore& store = TextureStore::Instance();
    std::vector<uint8_t> pixels(8 * 8 * 4, 0);
    TextureId id = store.Create(8, 8, pixels.data());
    store.TouchRect(id, 1, 2, 3, 4);
    const TextureData* data = store.Get(id);
    ASSERT_EQ(data->Partial.size(), 1u);
    EXPECT_LT(data->FullVersion, data->Version);
    store.TouchRect(id, 6, 6, 3, 1);  // past the edge: counts as a whole change
    EXPECT_EQ(data->FullVersion, data->Version);
    EXPECT_TRUE(data->Partial.empty());
    for (size_t i = 0; i <= TextureStore::MaxPartial; ++i) store.TouchRect(id, 0, 0, 1, 1);
    EXPECT_EQ(data->FullVersion, data->Version);
    EXPECT_TRUE(data->Partial.empty());
    store.TouchRect(id, 0, 0, 1, 1);
    store.Touch(id);
    EXPECT_EQ(data->FullVersion, data->Version);
    EXPECT_TRUE(data->Partial.empty());
}
