#include "engine/assets/PackedTexture.h"

#include <lz4.h>
#include <lz4hc.h>

#include <cstring>

namespace engine {
namespace {

constexpr uint8_t Magic[4] = {'T', 'G', 'T', 'X'};
constexpr uint32_t Version = 2;
constexpr size_t HeaderSize = 24;
// An LZ4 block never unpacks to more than this many times its own size.
constexpr uint64_t MaxRatio = 255;

void PutU32(uint8_t* at, uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t GetU32(const uint8_t* at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(at[i]) << (8 * i);
    return v;
}

// FNV-1a over eight bytes at a time: a changed word always changes the 64-bit sum (each
// step is a bijection of it), folded to 32 bits. LZ4 itself notices damage only where it
// hits the block's lengths and offsets, not its literal pixels.
uint32_t Checksum(const uint8_t* bytes, size_t size) {
    uint64_t h = 14695981039346656037ull;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        h = (h ^ word) * 1099511628211ull;
    }
    for (; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    return static_cast<uint32_t>(h ^ (h >> 32));
}

bool Fail(std::string* error, const char* reason) {
    if (error) *error = reason;
    return false;
}

}  // namespace

bool PackedTexture::Matches(const uint8_t* bytes, size_t size) {
    return size >= sizeof Magic && std::memcmp(bytes, Magic, sizeof Magic) == 0;
}

std::vector<uint8_t> PackedTexture::Pack(int width, int height, const uint8_t* rgba) {
    if (width < 1 || height < 1 || width > MaxSide || height > MaxSide || !rgba) return {};
    const int raw = width * height * 4;  // at most 2^30: fits an int, as LZ4 wants
    std::vector<uint8_t> out(HeaderSize + static_cast<size_t>(LZ4_compressBound(raw)));
    const int packed = LZ4_compress_HC(reinterpret_cast<const char*>(rgba), reinterpret_cast<char*>(out.data() + HeaderSize),
                                       raw, static_cast<int>(out.size() - HeaderSize), LZ4HC_CLEVEL_MAX);
    if (packed <= 0) return {};
    std::memcpy(out.data(), Magic, sizeof Magic);
    PutU32(out.data() + 4, Version);
    PutU32(out.data() + 8, static_cast<uint32_t>(width));
    PutU32(out.data() + 12, static_cast<uint32_t>(height));
    PutU32(out.data() + 16, static_cast<uint32_t>(packed));
    PutU32(out.data() + 20, Checksum(out.data() + HeaderSize, static_cast<size_t>(packed)));
    out.resize(HeaderSize + static_cast<size_t>(packed));
    return out;
}

bool PackedTexture::Unpack(const uint8_t* bytes, size_t size, int& width, int& height, std::vector<uint8_t>& rgba,
                           std::string* error) {
    if (size < HeaderSize || !Matches(bytes, size)) return Fail(error, "not a packed texture");
    if (GetU32(bytes + 4) != Version) return Fail(error, "a packed texture of another version");
    const uint32_t w = GetU32(bytes + 8), h = GetU32(bytes + 12), packed = GetU32(bytes + 16);
    if (w < 1 || h < 1 || w > MaxSide || h > MaxSide) return Fail(error, "a packed texture of an impossible size");
    if (packed != size - HeaderSize) return Fail(error, "a packed texture cut short or with bytes past its end");
    // Before its pixels are set aside: a damaged header may claim a gigabyte.
    if (static_cast<uint64_t>(w) * h * 4 > MaxRatio * packed) return Fail(error, "a packed texture larger than its block");
    if (GetU32(bytes + 20) != Checksum(bytes + HeaderSize, packed)) return Fail(error, "a packed texture whose block is damaged");
    const int raw = static_cast<int>(w * h * 4);
    rgba.resize(static_cast<size_t>(raw));
    const int got = LZ4_decompress_safe(reinterpret_cast<const char*>(bytes + HeaderSize),
                                        reinterpret_cast<char*>(rgba.data()), static_cast<int>(packed), raw);
    if (got != raw) {
        rgba.clear();
        return Fail(error, "a packed texture whose pixels do not unpack");
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace engine
