#pragma once
// The one palette every sprite is drawn from. Each entry has a one-character key (used
// in pixel rows) and a name (used by drawing operations). Source format, one entry a line:
//
//   <key> <name> #RRGGBB[AA]        e.g.  "g grass #4f8a3c"
//
// '#' and '|' cannot be keys (comments and row fences); blank lines and lines starting
// with '#' are ignored. Names and keys are unique. "none" is reserved: it always means
// "erase to transparent" in operations.
#include <map>
#include <optional>
#include <string>

#include "Rgba.h"

namespace sprites {

class Palette {
public:
    // Throws SourceError naming the line of a malformed entry.
    static Palette Parse(const std::string& text, const std::string& file);
    static Palette Load(const std::string& path);

    std::optional<Rgba> ByKey(char key) const;
    std::optional<Rgba> ByName(const std::string& name) const;
    // The name of a key, "" when unknown (for messages).
    std::string NameOfKey(char key) const;
    size_t Size() const { return _byName.size(); }
    const std::map<std::string, Rgba>& Entries() const { return _byName; }

private:
    std::map<char, Rgba> _byKey;
    std::map<char, std::string> _keyName;
    std::map<std::string, Rgba> _byName;
};

}  // namespace sprites
