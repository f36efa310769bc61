#pragma once
// The build's fast-loading form of a picture: straight RGBA rows packed as one LZ4 block
// behind a 24-byte header (the four bytes "TGTX", then little-endian u32 version, width,
// height, packed size and a checksum of the packed block). Inflating a PNG's rows and undoing its filters cost a start a
// quarter of its time; an LZ4 block of the same pixels unpacks tens of times faster and,
// packed at the high-compression level, is about as small as the PNG.
// The content compiler writes one beside every picture it makes ("Atlas/Fight.png" and
// "Atlas/Fight.tex"); the asset catalog prefers it (see AssetCatalog.h).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class PackedTexture {
public:
    // Pictures larger than this on a side are refused on both ends.
    static constexpr int MaxSide = 16384;

    // Whether the bytes start like a packed texture (then Unpack decides if they are one).
    static bool Matches(const uint8_t* bytes, size_t size);
    // width * height * 4 bytes of RGBA; empty for a size outside 1 to MaxSide.
    static std::vector<uint8_t> Pack(int width, int height, const uint8_t* rgba);
    // False with the reason for a damaged file: a short or altered header, a size outside
    // 1 to MaxSide, a block whose checksum differs or that does not unpack to exactly the
    // picture's bytes.
    static bool Unpack(const uint8_t* bytes, size_t size, int& width, int& height, std::vector<uint8_t>& rgba,
                       std::string* error);
};

}  // namespace engine
