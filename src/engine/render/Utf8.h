#pragma once
// UTF-8 decoding for text layout. Malformed or truncated sequences, overlong forms and
// surrogates decode to U+FFFD, one per bad byte, so a bad string still lays out.
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
public:
    static std::u32string Decode(std::string_view text);
    // Bytes of the well-formed sequence starting at text[at] (1 to 4), 0 when the bytes
    // there are not one.
    static int ValidLength(std::string_view text, size_t at);
    static std::string Encode(std::u32string_view text);
};

}  // namespace engine
