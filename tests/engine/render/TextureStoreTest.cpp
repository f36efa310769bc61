/*
 * Exercises the texture store through its shared instance, and one sprite built over a whole
 * texture. Pixels go in as RGBA bytes, four per texel, and are read back by id through Get(). A
 * release has to end the id, the name and the data together, so the first test asks for all three
 * afterwards. The loading test writes its own PNG, reads it back through the store and compares
 * every byte.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureStore.h"

using namespace engine;

TEST(TextureStore, CreateFindUpdateRelease) {
    TextureStore& store = TextureStore::Instance();
    const uint8_t px[8] = {255, 0, 0, 255, 0, 0, 255, 128};
    TextureId a = store.Create(2, 1, px, "a");
    ASSERT_TRUE(a);
    EXPECT_EQ(store.Find("a"), a);
    const TextureData* data = store.Get(a);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Width, 2);
    EXPECT_EQ(data->Rgba[7], 128);
    uint32_t version = data->Version;

    const uint8_t px2[4] = {1, 2, 3, 4};
    // An update may change the size: the 2 x 1 texture becomes 1 x 1 under the same id, and only
    // the growing version shows that its content changed.
    EXPECT_TRUE(store.Update(a, 1, 1, px2));
    EXPECT_EQ(store.Get(a)->Width, 1);
    EXPECT_GT(store.Get(a)->Version, version);

    uint64_t serial = store.ReleaseSerial();
    EXPECT_TRUE(store.Release(a));
    EXPECT_FALSE(store.Release(a));
    EXPECT_EQ(store.Get(a), nullptr);
    EXPECT_FALSE(store.Find("a"));
    EXPECT_GT(store.ReleaseSerial(), serial);
    // Ids are never reused: a stale id must not name the next texture.
    TextureId b = store.Create(1, 1, px2);
    EXPECT_NE(b, a);
    EXPECT_EQ(store.Get(a), nullptr);
}

TEST(TextureStore, RejectsBadSizes) {
    TextureStore& store = TextureStore::Instance();
    const uint8_t px[4] = {0, 0, 0, 0};
    EXPECT_FALSE(store.Create(0, 1, px));
    // A 1 x 1 texture needs 4 bytes, so a vector of 3 is refused.
    EXPECT_FALSE(store.Create(1, 1, std::vector<uint8_t>(3)));
    EXPECT_FALSE(store.Update(TextureId{999999}, 1, 1, px));
}

TEST(TextureStore, LoadsPngAsStraightRgbaAndWarnsOnMissingFile) {
    // A 2 x 1 PNG written through SDL2_image: red opaque, then half-transparent blue.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(s, nullptr);
    uint8_t* p = static_cast<uint8_t*>(s->pixels);
    const uint8_t want[8] = {255, 0, 0, 255, 0, 0, 255, 128};
    // ABGR8888 counts channels from the high bits of a 32-bit word, so on a little-endian machine
    // the bytes lie in memory as R, G, B, A and copy over unchanged.
    std::copy(want, want + 8, p);
    auto path = std::filesystem::temp_directory_path() / ("texture_store_test_" + std::to_string(getpid()) + ".png");
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);

    TextureId id = TextureStore::Instance().LoadFile(path.string());
    ASSERT_TRUE(id);
    const TextureData* data = TextureStore::Instance().Get(id);
    ASSERT_EQ(data->Width, 2);
    ASSERT_EQ(data->Height, 1);
    // Premultiplied loading would show here: the blue of the second pixel would come back as 128,
    // not 255.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(data->Rgba[i], want[i]) << i;
    EXPECT_EQ(TextureStore::Instance().Find(path.string()), id);
    std::filesystem::remove(path);

    Log::SetQuiet(true);
    EXPECT_FALSE(TextureStore::Instance().LoadFile("/nonexistent/none.png"));
    Log::SetQuiet(false);
    // Quiet mode must not stop the log from counting the message.
    EXPECT_EQ(Log::CountContaining("/nonexistent/none.png"), 1);
}

TEST(TextureStore, SpriteOverWholeTextureTakesItsSize) {
    const uint8_t px[4 * 6] = {};
    TextureId id = TextureStore::Instance().Create(3, 2, px);
    SpritePtr s = Sprite::Create(id, "s");
    EXPECT_EQ(s->Pixels, (Rect{0, 0, 3, 2}));
    EXPECT_FLOAT_EQ(s->WorldSize().x, 3.0f / 32);
}
