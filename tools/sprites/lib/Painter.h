#pragma once
// Draws a Drawing: its pixel rows, then its operations in order. Operations (numbers are
// pixels, "N%" of the canvas width for x/width, height for y/height, the smaller side
// for radii, or "Nu" in twentieths of the same, so one shape fits any size; a width or height of 0 or less counts from the canvas size, so
// "rect 1 1 -2 -2 c" insets by one pixel). Colours are palette names, "name@NN" for NN %
// opacity, or "none" to erase. Any word may be "$param".
//
//   fill C                       rect X Y W H C              rrect X Y W H R C
//   ellipse X Y RX RY C          disc X Y R C                ring X Y R T C
//   line X0 Y0 X1 Y1 T C         poly C X Y X Y X Y ...      glow X Y R C [steps=N]
//   outline C [diag]             inner C top|bottom|left|right
//   mirror [x|y]                 recolour FROM TO
//   stamp GRID X Y [k=C ...] [scale=N]      stampc GRID [DX DY] [k=C ...] [scale=N] (centred)
//   speckle C DENSITY SEED       blobs C CELL THRESHOLD SEED  scatter GRID COUNT SEED [k=C ...]
//   stripes C SPACING THICKNESS x|y [OFFSET]   (lines across the canvas every SPACING pixels)
//   use SHAPE [param=value ...] [outline=C]   (outline: drawn on its own layer, outlined, laid over)
#include <map>
#include <string>

#include "Canvas.h"
#include "Palette.h"
#include "SpriteSet.h"

namespace sprites {

class Painter {
public:
    using Env = std::map<std::string, std::string>;

    Painter(const Palette& palette, const SpriteSet& set) : _palette(palette), _set(set) {}

    // Throws SourceError when the operation is unknown or has the wrong number of words.
    static void Check(const OpLine& op);
    // The drawing with its parameters, `overrides` replacing some of them.
    Canvas Render(const Drawing& drawing, const Env& overrides = {}) const;
    // A palette colour word ("name", "name@NN"); `erase` is set for "none".
    Rgba Colour(const std::string& word, const SourcePos& pos, bool* erase = nullptr) const;
    void StampGrid(Canvas& canvas, const Grid& grid, int x, int y, const std::map<char, Rgba>& remap, int scale) const;

private:
    struct Ctx;
    void Run(const std::vector<OpLine>& ops, Canvas& canvas, const Env& env, int depth) const;
    void RunOne(Ctx& c) const;
    void RunStamp(Ctx& c, bool centred) const;
    void RunNoise(Ctx& c) const;
    void RunUse(Ctx& c) const;
    const Palette& _palette;
    const SpriteSet& _set;
};

}  // namespace sprites
