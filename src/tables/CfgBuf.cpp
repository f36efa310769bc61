/*
 * Decodes values one after another from a byte buffer, with _pos marking the next unread byte. The
 * readers call Need before they touch the bytes, so data that ends early raises a CfgError with
 * the buffer's name and an offset instead of reading past the end. Strings and lists start with a
 * count in the compact integer form of ReadInt.
 */
#include "tables/CfgBuf.h"

#include <algorithm>
#include <bit>

#include "tables/CfgError.h"

namespace cfgs {

CfgBuf::CfgBuf(std::vector<uint8_t> bytes, std::string name)
    : _bytes(std::move(bytes)), _end(_bytes.size()), _name(std::move(name)) {}

void CfgBuf::Fail(size_t at, const std::string& problem) const { throw CfgError(_name, at, problem); }

void CfgBuf::Need(size_t n, size_t start, const char* what) const {
    if (Remaining() >= n) return;
    Fail(start, std::string("file ends inside ") + what + " (needs " + std::to_string(n) + " more bytes, " +
                    std::to_string(Remaining()) + " left)");
}

// The high bits of the first byte tell how many bytes follow, and its low bits are the top of the
// value, high byte first. For example 0x81 0x2C has one more byte: (1 << 8) | 0x2C = 300. Only the
// five-byte form can give a negative number.
int32_t CfgBuf::ReadInt() {
    const size_t start = _pos;
    Need(1, start, "a compact integer");
    const uint32_t h = _bytes[_pos++];
    uint32_t value;
    size_t more;
    if (h < 0x80) return static_cast<int32_t>(h);
    if (h < 0xC0) {
        more = 1;
        value = h & 0x3F;
    } else if (h < 0xE0) {
        more = 2;
        value = h & 0x1F;
    } else if (h < 0xF0) {
        more = 3;
        value = h & 0x0F;
    } else {
        more = 4;
        value = 0;
    }
    Need(more, start, "a compact integer");
    for (size_t i = 0; i < more; ++i) value = (value << 8) | _bytes[_pos++];
    return static_cast<int32_t>(value);
}

float CfgBuf::ReadFloat() {
    Need(4, _pos, "a float");
    uint32_t bits = 0;
    // Goes from the last byte to the first, so the data is little-endian on any host: 00 00 80 3F
    // gives 0x3F800000, which is 1.0.
    for (int i = 3; i >= 0; --i) bits = (bits << 8) | _bytes[_pos + static_cast<size_t>(i)];
    _pos += 4;
    return std::bit_cast<float>(bits);
}

bool CfgBuf::ReadBool() {
    Need(1, _pos, "a bool");
    return _bytes[_pos++] != 0;
}

std::string CfgBuf::ReadString() {
    const size_t start = _pos;
    const int32_t n = ReadInt();
    if (n <= 0) return {};
    Need(static_cast<size_t>(n), start, "a string");
    std::string s(reinterpret_cast<const char*>(_bytes.data() + _pos), static_cast<size_t>(n));
    _pos += static_cast<size_t>(n);
    return s;
}

int32_t CfgBuf::ReadSize() {
    const size_t start = _pos;
    const int32_t n = ReadInt();
    if (n < 0) Fail(start, "negative list count " + std::to_string(n));
    // Caps the count at the bytes left: a count of 1000 with 12 bytes left returns 12.
    return static_cast<int32_t>(std::min<size_t>(static_cast<size_t>(n), Remaining()));
}

}  // namespace cfgs
