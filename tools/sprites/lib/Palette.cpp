/*
 * Turns palette text into lookups by key and by name. Load reads the whole file and hands it to
 * Parse, which checks one line at a time and stores an entry only after it has passed every test,
 * so the three maps always describe the same entries. A fault throws with its line number, or 0
 * when it concerns the file as a whole. The lookups return an empty result for an unknown key or
 * name and leave the error to the caller.
 */
#include "Palette.h"

#include <fstream>
#include <sstream>

#include "SourceError.h"

namespace sprites {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads two hex digits per channel: in "#4f8a3c", i = 0 takes '4' and 'f' and gives 4 * 16 + 15 =
// 79 for red. With seven characters the loop ends after blue, so alpha keeps its preset 255.
std::optional<Rgba> ParseHex(const std::string& s) {
    if (s.size() != 7 && s.size() != 9) return std::nullopt;
    if (s[0] != '#') return std::nullopt;
    uint8_t v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        v[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return Rgba{v[0], v[1], v[2], v[3]};
}

}  // namespace

Palette Palette::Parse(const std::string& text, const std::string& file) {
    Palette p;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::istringstream words(line);
        std::string key, name, hex, extra;
        if (!(words >> key) || key[0] == '#') continue;
        if (!(words >> name >> hex)) throw SourceError(file, number, "an entry needs a key, a name and #RRGGBB[AA]");
        // A further word that starts with '#' begins a trailing comment, so only other text is
        // refused.
        if (words >> extra && extra[0] != '#') throw SourceError(file, number, "unexpected text after the colour");
        if (key.size() != 1 || key[0] == '|') throw SourceError(file, number, "a key is one character other than '#' and '|'");
        if (name == "none") throw SourceError(file, number, "\"none\" is reserved for erasing");
        std::optional<Rgba> colour = ParseHex(hex);
        if (!colour) throw SourceError(file, number, "\"" + hex + "\" is not #RRGGBB or #RRGGBBAA");
        if (p._byKey.count(key[0])) throw SourceError(file, number, "key '" + key + "' is used twice");
        if (p._byName.count(name)) throw SourceError(file, number, "name \"" + name + "\" is used twice");
        p._byKey[key[0]] = *colour;
        p._keyName[key[0]] = name;
        p._byName[name] = *colour;
    }
    if (p._byName.empty()) throw SourceError(file, 0, "the palette has no colour");
    return p;
}

Palette Palette::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw SourceError(path, 0, "cannot read the palette");
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), path);
}

std::optional<Rgba> Palette::ByKey(char key) const {
    auto it = _byKey.find(key);
    if (it == _byKey.end()) return std::nullopt;
    return it->second;
}

std::optional<Rgba> Palette::ByName(const std::string& name) const {
    auto it = _byName.find(name);
    if (it == _byName.end()) return std::nullopt;
    return it->second;
}

std::string Palette::NameOfKey(char key) const {
    auto it = _keyName.find(key);
    return it == _keyName.end() ? "" : it->second;
}

}  // namespace sprites
