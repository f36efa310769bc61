#pragma once
// The decode buffer of one data file: the bytes, a read position and the end. Every read
// checks that its bytes are there and raises CfgError (file name and offset) otherwise.
//
// Compact integer: the first byte h selects the length.
//   0x00-0x7F  1 byte   h
//   0x80-0xBF  2 bytes  (h & 0x3F) << 8  | b1
//   0xC0-0xDF  3 bytes  (h & 0x1F) << 16 | b1 << 8 | b2
//   0xE0-0xEF  4 bytes  (h & 0x0F) << 24 | b1 << 16 | b2 << 8 | b3
//   0xF0-0xFF  5 bytes  b1 << 24 | b2 << 16 | b3 << 8 | b4 (low bits of h ignored)
// The 32 bits are read as a signed two's-complement int.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace cfgs {

class CfgBuf {
public:
    explicit CfgBuf(std::vector<uint8_t> bytes, std::string name = "cfg");

    int32_t ReadInt();
    // IEEE-754 binary32, little-endian.
    float ReadFloat();
    // Any byte other than 0 is true.
    bool ReadBool();
    // A byte length then UTF-8; a length of 0 or less is the empty string.
    std::string ReadString();
    // A list's element count. Negative is an error; the result never exceeds the unread
    // bytes, because every element takes at least one byte, so it is safe to reserve.
    int32_t ReadSize();

    size_t Remaining() const { return _end - _pos; }
    size_t Position() const { return _pos; }
    const std::string& Name() const { return _name; }

    // Raises the decode error for this file at byte offset `at`.
    [[noreturn]] void Fail(size_t at, const std::string& problem) const;

private:
    // Raises unless n more bytes are there; `start` is where the value began.
    void Need(size_t n, size_t start, const char* what) const;

    std::vector<uint8_t> _bytes;
    size_t _pos = 0;
    size_t _end = 0;
    std::string _name;
};

}  // namespace cfgs
