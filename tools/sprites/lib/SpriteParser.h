#pragma once
// Reads sprite sources (*.sprites) into a SpriteSet. Statements:
//
//   atlas NAME [scale=N]                 target atlas of the sprites and animations below (this file)
//   grid NAME ... end                    reusable pixel rows, "|....|"
//   shape NAME [param=default ...] ... end   named operations
//   sprite NAME [WxH] [attrs] ... end    rows and/or operations
//   anim NAME [WxH] [attrs] ... end      operations plus "state", "default" and "copy" lines
//   tiles ATLAS SIZE [ppu=N] ... end     nine seamless map tiles "0".."8"
//
// attrs: pivot=x,y  border=l,b,r,t  scale=N  ppu=N  also=PATH  atlas=NAME  controller=PATH  wrap=1
// Body lines: "|rows|", "param k=v ...", or an operation (see Painter.h); an anim also has
//   state NAME [fps=N] [loop|once] [event=METHOD] [duration=S] frames=RECIPE,RECIPE,...
//   default STATE
//   copy atlas=A scale=N suffix=S controller=PATH   (the frames again, enlarged, with their own controller)
//   portrait NAME [scale=N]                          (the first frame as a sprite of its own)
// Frame recipes are in FrameTransform.h.
// Faults (ragged rows, keys outside the palette, unknown statements or operations, a
// block without "end") throw SourceError naming the file and line.
#include <string>

#include "Palette.h"
#include "SpriteSet.h"

namespace sprites {

class SpriteParser {
public:
    explicit SpriteParser(const Palette& palette) : _palette(palette) {}
    // Adds the statements of one file to `set`.
    void Parse(const std::string& text, const std::string& file, SpriteSet& set);

private:
    struct Cursor;
    void ParseSprite(Cursor& c, SpriteSet& set, bool anim);
    void ParseBody(Cursor& c, Drawing& d, AnimDef* anim);
    void ParseState(Cursor& c, const std::vector<std::string>& words, AnimDef& anim);
    void ParseGrid(Cursor& c, SpriteSet& set);
    void ParseShape(Cursor& c, SpriteSet& set);
    void ParseTiles(Cursor& c, SpriteSet& set);
    void AddRow(Cursor& c, const std::string& row, Grid& grid);
    const Palette& _palette;
    std::string _atlas;
    int _atlasScale = 1;
};

}  // namespace sprites
