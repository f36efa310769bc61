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
