/*
 * Appends encoded values to one growing byte vector; strings and ints share the compact integer
 * form, while floats and bools have a fixed width.
 */
#include "tables/CfgWriter.h"

#include <bit>

namespace cfgs {

// The bounds are 7, 14, 21 and 28 bits, so the high part never overlaps the length prefix. 300 is
// 0x12C and becomes 81 2C; -1 arrives as 0xFFFFFFFF and becomes F0 FF FF FF FF.
void CfgWriter::AppendCompact(std::vector<uint8_t>& out, uint32_t v) {
    if (v < 0x80u) {
        out.push_back(static_cast<uint8_t>(v));
    } else if (v < 0x4000u) {
        out.push_back(static_cast<uint8_t>(0x80u | (v >> 8)));
        out.push_back(static_cast<uint8_t>(v));
    } else if (v < 0x200000u) {
        out.push_back(static_cast<uint8_t>(0xC0u | (v >> 16)));
        out.push_back(static_cast<uint8_t>(v >> 8));
        out.push_back(static_cast<uint8_t>(v));
    } else if (v < 0x10000000u) {
        out.push_back(static_cast<uint8_t>(0xE0u | (v >> 24)));
        out.push_back(static_cast<uint8_t>(v >> 16));
        out.push_back(static_cast<uint8_t>(v >> 8));
        out.push_back(static_cast<uint8_t>(v));
    } else {
        out.push_back(0xF0u);
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
    }
}

void CfgWriter::WriteInt(int32_t value) { AppendCompact(_bytes, static_cast<uint32_t>(value)); }

void CfgWriter::WriteFloat(float value) {
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    // Low byte first, the reverse of the compact ints: 1.0 is 0x3F800000 and becomes 00 00 80 3F.
    for (int shift = 0; shift < 32; shift += 8) _bytes.push_back(static_cast<uint8_t>(bits >> shift));
}

void CfgWriter::WriteBool(bool value) { _bytes.push_back(value ? 1 : 0); }

void CfgWriter::WriteString(std::string_view value) {
    // The length counts bytes, not characters.
    WriteInt(static_cast<int32_t>(value.size()));
    _bytes.insert(_bytes.end(), value.begin(), value.end());
}

}  // namespace cfgs
