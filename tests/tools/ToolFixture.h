#pragma once
// Helpers for the content compiler tests: a palette and sources compiled in memory, and
// a scratch folder removed afterwards.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "lib/CompiledSet.h"
#include "lib/Palette.h"
#include "lib/SpriteCompiler.h"

namespace tooltest {

// Small on purpose: every colour a test names is here.
inline const char* kPalette =
    ". clear #00000000\n"
    "k ink #000000\n"
    "w white #ffffff\n"
    "r red #ff0000\n"
    "g green #00ff00\n"
    "b blue #0000ff\n";

inline sprites::CompiledSet Compile(const std::string& source, const std::string& file = "test.sprites") {
    sprites::SpriteCompiler c(sprites::Palette::Parse(kPalette, "palette.txt"));
    c.AddSource(source, file);
    return c.Compile();
}

class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tankgame-tools-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data())) _root = buffer.data();
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& Root() const { return _root; }
    void Write(const std::string& rel, const std::string& text) const {
        std::filesystem::create_directories((_root / rel).parent_path());
        std::ofstream(_root / rel) << text;
    }

private:
    std::filesystem::path _root;
};

}  // namespace tooltest
