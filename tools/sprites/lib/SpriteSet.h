#pragma once
// What the sprite sources say, before anything is drawn: reusable pixel grids, shapes
// (named lists of drawing operations with parameters), sprites, animations and map tile
// sets. Every item remembers its file and line for error messages.
#include <map>
#include <string>
#include <vector>

namespace sprites {

struct SourcePos {
    std::string File;
    int Line = 0;
};

// One drawing operation as written: its words after parameter-free tokenising.
struct OpLine {
    std::vector<std::string> Words;
    SourcePos Pos;
};

struct Grid {
    std::string Name;
    std::vector<std::string> Rows;  // equal lengths, every key in the palette
    SourcePos Pos;
};

struct Shape {
    std::string Name;
    std::map<std::string, std::string> Defaults;
    std::vector<OpLine> Ops;
    SourcePos Pos;
};

// What a sprite is drawn from: optional pixel rows (drawn first, at the top-left), then
// operations, with parameters ($name) taken from Params.
struct Drawing {
    int Width = 0, Height = 0;
    bool Wrap = false;
    Grid Rows;
    std::map<std::string, std::string> Params;
    std::vector<OpLine> Ops;
};

// Where and how a drawn image is stored.
struct SpriteOutput {
    std::string Atlas;         // atlas name ("Common" -> Atlas/Common.spriteatlasv2)
    int Scale = 1;             // whole-pixel enlargement on output
    float Ppu = 0;             // pixels per unit of the output; 0: 32 x Scale
    float Pivot[2] = {0.5f, 0.5f};
    int Border[4] = {0, 0, 0, 0};  // nine-slice l, b, r, t in source pixels
    std::string Also;          // also written as this standalone texture ("Textures/Tank/1_1_0.png")
};

struct SpriteDef {
    std::string Name;
    Drawing Draw;
    SpriteOutput Out;
    SourcePos Pos;
};

struct StateDef {
    std::string Name;
    std::vector<std::string> Frames;  // frame recipes: transforms of the base drawing, or "=atlas/sprite"
    float Fps = 12;
    bool Loop = true;
    float Duration = 0;
    std::string Event;
    SourcePos Pos;
};

// A copy of an animation's frames, enlarged, in another atlas with its own controller
// (the tank's UI animation is its fight animation at UI scale).
struct AnimCopy {
    std::string Atlas;
    int Scale = 1;
    std::string Suffix;
    std::string Controller;
    SourcePos Pos;
};

struct AnimDef {
    std::string Name;
    Drawing Draw;
    SpriteOutput Out;
    std::string Controller;  // "Monster/1001_1" -> Anims/Monster/1001_1/AnimCtrl.controller
    std::vector<StateDef> States;
    std::string Default;
    std::vector<AnimCopy> Copies;
    // Sprites of the first frame, enlarged, in the animation's atlas (portraits for the UI).
    std::vector<std::pair<std::string, int>> Portraits;
    SourcePos Pos;
};

// Nine map tiles cut from one wrapping 3 x 3 canvas, so the block repeats seamlessly.
struct TileSetDef {
    std::string Atlas;
    int TileSize = 0;
    float Ppu = 0;
    Drawing Draw;
    SourcePos Pos;
};

struct SpriteSet {
    std::map<std::string, Grid> Grids;
    std::map<std::string, Shape> Shapes;
    std::vector<SpriteDef> Sprites;
    std::vector<AnimDef> Anims;
    std::vector<TileSetDef> TileSets;
};

}  // namespace sprites
