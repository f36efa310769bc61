/*
 * Converts between UTF-8 bytes and code points. ValidLength decides whether a whole sequence
 * stands at an index, and Decode relies on that answer to rebuild the code point without repeating
 * the checks. Encode picks one to four bytes by the size of each code point.
 */
#include "engine/render/Utf8.h"

namespace engine {

int Utf8::ValidLength(std::string_view s, size_t i) {
    if (i >= s.size()) return 0;
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length; a stray continuation byte such as 0x80 matches no
    // pattern and gives 0.
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) return 0;
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not text.
    static const char32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    // For example, C0 80 yields cp 0, below the two-byte minimum of 0x80.
    if (cp < minimum[len] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0;
    return len;
}

std::u32string Utf8::Decode(std::string_view s) {
    std::u32string out;
    // Each code point uses at least one byte, so this never has to grow.
    out.reserve(s.size());
    size_t i = 0, n = s.size();
    while (i < n) {
        int len = ValidLength(s, i);
        if (len == 0) {
            out.push_back(U'\uFFFD');
            // Skipping one byte only keeps valid text after a broken lead: E2 41 gives U+FFFD,
            // then 'A'.
            ++i;
            continue;
        }
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += len;
    }
    return out;
}

std::string Utf8::Encode(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            // For example, U+20AC becomes E2 82 AC.
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

}  // namespace engine
