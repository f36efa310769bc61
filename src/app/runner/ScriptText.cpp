/*
 * Builds a quoted excerpt one character at a time. Piece gives the printable form of the character
 * at a position and the input bytes it used, and Excerpt appends these pieces until the next one
 * would pass the limit.
 */
#include "app/runner/ScriptText.h"

#include <cstdio>

#include "engine/render/Utf8.h"

namespace {

// The printable form of the character at text[at] and how many bytes it took.
std::string_view Piece(std::string_view text, size_t at, size_t& used, char (&scratch)[5]) {
    unsigned char c = static_cast<unsigned char>(text[at]);
    used = 1;
    if (c >= 0x20 && c < 0x7f) return text.substr(at, 1);
    if (c == '\n') return "\\n";
    if (c == '\t') return "\\t";
    if (c == '\r') return "\\r";
    int len = c >= 0x80 ? engine::Utf8::ValidLength(text, at) : 0;
    if (len > 1) {
        used = static_cast<size_t>(len);
        return text.substr(at, used);
    }
    // Four characters and the terminator fill scratch exactly. The returned view is valid only
    // until the next call, so Excerpt copies it at once.
    std::snprintf(scratch, sizeof scratch, "\\x%02X", c);
    return scratch;
}

}  // namespace

std::string ScriptText::Excerpt(std::string_view text, size_t maxBytes) {
    std::string out;
    char scratch[5];
    for (size_t at = 0; at < text.size();) {
        size_t used = 0;
        std::string_view piece = Piece(text, at, used, scratch);
        // Measured on the output, so a byte shown as \x1B counts as 4, and no escape or UTF-8
        // sequence is cut in half. The closing note comes on top of maxBytes.
        if (out.size() + piece.size() > maxBytes) {
            out += "... (" + std::to_string(text.size()) + " bytes)";
            break;
        }
        out += piece;
        at += used;
    }
    return out;
}
