#pragma once
// How script input is quoted in messages: whatever a line holds (megabytes of it, raw
// binary, terminal escapes), the message carries a short excerpt that prints as it reads.
#include <cstddef>
#include <string>
#include <string_view>

class ScriptText {
public:
    // At most about maxBytes of text: printable ASCII and well-formed UTF-8 as they are,
    // newlines, tabs and carriage returns as \n, \t, \r, any other byte as \xNN; a cut
    // text ends with "... (N bytes)".
    static std::string Excerpt(std::string_view text, size_t maxBytes);
};
