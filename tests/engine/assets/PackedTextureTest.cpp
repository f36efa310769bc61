/*
 * Checks that PackedTexture gives back the exact pixels it was given, and that it refuses damaged
 * or impossible input. Picture() makes repeatable pixels, Pack() turns them into a file in memory,
 * and the tests alter those bytes before handing them to Unpack(). One test goes through
 * AssetStore instead, with packed files lying beside PNGs in a scratch asset root.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/AssetFixture.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/PackedTexture.h"
#include "engine/assets/TextureAsset.h"
#include "engine/render/TextureStore.h"

namespace {

using engine::PackedTexture;

// A picture with runs (as sprite sheets have) and noise (so the block is not trivial).
std::vector<uint8_t> Picture(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    // A fixed seed gives the same picture on every run, so a failure can be repeated.
    uint32_t seed = 7;
    for (size_t i = 0; i < px.size(); ++i) {
        seed = seed * 1103515245u + 12345u;
        // Of every 192 bytes the first 64 are noise and the other 128 follow i / 256, which
        // changes only once in 256 bytes and so gives long runs.
        px[i] = (i / 64) % 3 == 0 ? static_cast<uint8_t>(seed >> 24) : static_cast<uint8_t>(i / 256);
    }
    return px;
}

// Overwrites four bytes in place, lowest first. The vector must already reach at + 4.
void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

TEST(PackedTextureTest, UnpacksExactlyThePixelsItPacked) {
    for (auto [w, h] : {std::pair{1, 1}, std::pair{3, 5}, std::pair{256, 130}}) {
        const std::vector<uint8_t> px = Picture(w, h);
        const std::vector<uint8_t> packed = PackedTexture::Pack(w, h, px.data());
        ASSERT_FALSE(packed.empty());
        EXPECT_TRUE(PackedTexture::Matches(packed.data(), packed.size()));
        int gotW = 0, gotH = 0;
        std::vector<uint8_t> got;
        std::string error;
        ASSERT_TRUE(PackedTexture::Unpack(packed.data(), packed.size(), gotW, gotH, got, &error)) << error;
        EXPECT_EQ(gotW, w);
        EXPECT_EQ(gotH, h);
        EXPECT_EQ(got, px) << w << "x" << h;
    }
    // Runs pack small: a flat 512 x 512 sheet is a megabyte of pixels.
    std::vector<uint8_t> flat(512 * 512 * 4, 0x40);
    // The limit of 8000 bytes against 1048576 bytes of pixels asks for a ratio of more than 131 to
    // 1.
    EXPECT_LT(PackedTexture::Pack(512, 512, flat.data()).size(), 8000u);
}

TEST(PackedTextureTest, RefusesSizesItCannotHold) {
    const std::vector<uint8_t> px = Picture(2, 2);
    EXPECT_TRUE(PackedTexture::Pack(0, 2, px.data()).empty());
    EXPECT_TRUE(PackedTexture::Pack(2, -1, px.data()).empty());
    // The buffer holds just 2 x 2 pixels, so the size has to be refused before any pixel is read.
    EXPECT_TRUE(PackedTexture::Pack(PackedTexture::MaxSide + 1, 1, px.data()).empty());
    EXPECT_TRUE(PackedTexture::Pack(2, 2, nullptr).empty());
}

struct Damage {
    const char* What;
    std::function<void(std::vector<uint8_t>&)> Apply;
};

TEST(PackedTextureTest, ADamagedFileIsRefusedWithItsReason) {
    const std::vector<uint8_t> px = Picture(16, 9);
    const std::vector<uint8_t> good = PackedTexture::Pack(16, 9, px.data());
    // The block starts at byte 24, so a longer file guarantees that the damage below has block
    // bytes to work on.
    ASSERT_GT(good.size(), 24u);
    const Damage cases[] = {
        {"empty", [](auto& b) { b.clear(); }},
        {"header cut short", [](auto& b) { b.resize(12); }},
        {"other magic", [](auto& b) { b[0] = 'P'; }},
        {"other version", [](auto& b) { PutU32(b, 4, 99); }},
        {"zero width", [](auto& b) { PutU32(b, 8, 0); }},
        {"huge height", [](auto& b) { PutU32(b, 12, 1u << 20); }},
        {"block cut short", [](auto& b) { b.pop_back(); }},
        {"bytes past the block", [](auto& b) { b.push_back(0); }},
        {"wider than its block", [](auto& b) { PutU32(b, 8, 17); }},
        {"narrower than its block", [](auto& b) { PutU32(b, 8, 15); }},
        {"block garbled", [](auto& b) { std::memset(b.data() + 24, 0xff, b.size() - 24); }},
    };
    // Each case damages its own copy, so the faults do not add up. A 16 x 9 picture unpacks to 576
    // bytes, while a claimed width of 17 needs 612 and one of 15 needs 540, so neither matches the
    // block.
    for (const Damage& c : cases) {
        std::vector<uint8_t> bytes = good;
        c.Apply(bytes);
        // The -1 is a marker: a refused file must leave the caller's width untouched.
        int w = -1, h = -1;
        std::vector<uint8_t> out;
        std::string error;
        EXPECT_FALSE(PackedTexture::Unpack(bytes.data(), bytes.size(), w, h, out, &error)) << c.What;
        EXPECT_FALSE(error.empty()) << c.What;
        EXPECT_EQ(w, -1) << c.What;
    }
}

// The loader reads the packed file the build writes beside a PNG, and a damaged one fails
// the picture (it does not fall back to a PNG that may be older).
TEST(PackedTextureTest, TheAssetStoreLoadsPicturesFromPackedFiles) {
    testassets::AssetDir dir;
    const std::vector<uint8_t> px = Picture(4, 3);
    // The PNG is one flat colour unlike the packed pixels, so the comparison below shows which of
    // the two files was read.
    dir.WritePng("Textures/a.png", 4, 3, 0x00ff00ff);
    dir.WriteBytes("Textures/a.tex", PackedTexture::Pack(4, 3, px.data()));
    std::vector<uint8_t> damaged = PackedTexture::Pack(4, 3, px.data());
    damaged.resize(damaged.size() - 1);
    // This PNG is intact, so the load would succeed if the loader fell back to it.
    dir.WritePng("Textures/b.png", 4, 3);
    dir.WriteBytes("Textures/b.tex", damaged);
    auto& store = engine::AssetStore::Instance();
    auto a = store.Load<engine::TextureAsset>("Assets/Textures/a.png");
    ASSERT_TRUE(a);
    EXPECT_EQ(a.Asset->Width, 4);
    const engine::TextureData* data = engine::TextureStore::Instance().Get(a.Asset->Texture);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Rgba, px);
    std::string error;
    EXPECT_FALSE(store.TryAcquire(engine::AssetKind::Texture, "Assets/Textures/b.png", &error));
    EXPECT_NE(error.find("packed texture"), std::string::npos) << error;
    store.Release(a.Handle);
}

}  // namespace

namespace {

// Any one byte of the block or its checksum flipped: the picture is refused, never shown altered.
TEST(PackedTextureTest, AnyFlippedByteOfTheBlockIsRefused) {
    const std::vector<uint8_t> px = Picture(16, 9);
    const std::vector<uint8_t> good = PackedTexture::Pack(16, 9, px.data());
    int accepted = 0;
    // The checksum sits at bytes 20 to 23, right before the block, so the loop covers both.
    for (size_t at = 20; at < good.size(); ++at) {
        std::vector<uint8_t> bytes = good;
        // XOR with 0x10 flips one bit, so the byte is certain to differ from the original.
        bytes[at] ^= 0x10;
        int w = 0, h = 0;
        std::vector<uint8_t> out;
        if (PackedTexture::Unpack(bytes.data(), bytes.size(), w, h, out, nullptr)) ++accepted;
    }
    EXPECT_EQ(accepted, 0) << "of " << good.size() - 20 << " flipped bytes";
}

// A header claiming the largest picture over a block of a few bytes is refused before a
// gigabyte is set aside for its pixels.
TEST(PackedTextureTest, AHeaderClaimingFarMoreThanItsBlockCanHoldReservesNothing) {
    const std::vector<uint8_t> px = Picture(16, 9);
    std::vector<uint8_t> bytes = PackedTexture::Pack(16, 9, px.data());
    // Only width and height are rewritten; the block still holds the 576 bytes of a 16 x 9
    // picture.
    PutU32(bytes, 8, PackedTexture::MaxSide);
    PutU32(bytes, 12, PackedTexture::MaxSide);
    int w = 0, h = 0;
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_FALSE(PackedTexture::Unpack(bytes.data(), bytes.size(), w, h, out, &error));
    EXPECT_FALSE(error.empty());
    // Capacity is checked and not size, because memory that was reserved but never filled would
    // not show in the size.
    EXPECT_LT(out.capacity(), 1u << 20);
}

}  // namespace
