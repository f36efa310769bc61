#pragma once
// The encoder of data files: the inverse of CfgBuf, always in the shortest compact form.
#include <cstdint>
#include <string_view>
#include <vector>

namespace cfgs {

class CfgWriter {
public:
    void WriteInt(int32_t value);
    void WriteFloat(float value);
    void WriteBool(bool value);
    void WriteString(std::string_view value);

    const std::vector<uint8_t>& Bytes() const { return _bytes; }
    std::vector<uint8_t> Take() { return std::move(_bytes); }

    // Appends the shortest compact form of the 32 bits of value (negatives take 5 bytes).
    static void AppendCompact(std::vector<uint8_t>& out, uint32_t value);

private:
    std::vector<uint8_t> _bytes;
};

}  // namespace cfgs
