#pragma once
// Helpers for the content compiler tests: a palette and sources compiled in memory, and
// a scratch folder removed afterwards.
#include <filesystem>
#include <fstream>
#include <string>

#include "lib/CompiledSet.h"
#include "lib/Palette.h"
#include "lib/SpriteCompiler.h"
#include "support/TempDir.h"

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
    const std::filesystem::path& Root() const { return _dir.Root(); }
    void Write(const std::string& rel, const std::string& text) const {
        std::filesystem::create_directories((Root() / rel).parent_path());
        std::ofstream(Root() / rel) << text;
    }

private:
    TempDir _dir{"tankgame-tools-"};
};

}  // namespace tooltest
