#pragma once
// Sprite sources in, CompiledSet out. A source folder holds palette.txt and any number
// of *.sprites files (searched recursively, read in path order; grids and shapes are
// shared by all files). Every fault throws SourceError with the file and line.
#include <string>
#include <utility>
#include <vector>

#include "CompiledSet.h"
#include "Palette.h"
#include "SpriteSet.h"

namespace sprites {

class SpriteCompiler {
public:
    explicit SpriteCompiler(Palette palette) : _palette(std::move(palette)) {}

    void AddSource(const std::string& text, const std::string& file);
    CompiledSet Compile() const;
    const SpriteSet& Sources() const { return _set; }

    static CompiledSet CompileDirectory(const std::string& dir);

private:
    void CompileSprite(const SpriteDef& def, CompiledSet& out) const;
    void CompileAnim(const AnimDef& def, CompiledSet& out) const;
    void CompileTiles(const TileSetDef& def, CompiledSet& out) const;
    void CheckReferences(const CompiledSet& out) const;
    Palette _palette;
    SpriteSet _set;
};

}  // namespace sprites
