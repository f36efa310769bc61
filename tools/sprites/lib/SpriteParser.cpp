/*
 * Turns the text of one sprite source into definitions appended to a SpriteSet, stopping at the
 * first fault with a thrown SourceError. Parse walks the lines with a Cursor and hands each block
 * statement to its own parser, which reads its header again from the line just consumed and moves
 * the cursor past the block's "end". Sprites, animations, shapes and tiles share ParseBody, while
 * grids have a loop of their own. The atlas name and scale are parser state that carries from one
 * statement to the next, so statement order matters for them. Items finished before a fault stay
 * in the set.
 */
#include "SpriteParser.h"

#include <sstream>

#include "Painter.h"
#include "SourceError.h"

namespace sprites {
namespace {

// Splits on whitespace after cutting the line at its first '#', wherever that stands, so "a b#c d"
// gives "a" and "b". An empty result means a blank or comment line. Values cannot contain spaces
// or '#'.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line.substr(0, line.find('#')));
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Splits at the first '=', so later ones stay in the value: "frames==atlas/sprite" gives key
// "frames" and value "=atlas/sprite", which the frame recipes rely on. An empty value is accepted,
// an empty key is not.
bool SplitKeyValue(const std::string& word, std::string& key, std::string& value) {
    size_t eq = word.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    key = word.substr(0, eq);
    value = word.substr(eq + 1);
    return true;
}

// Parses a comma list and insists on exactly `count` numbers: "0.5,0" with count 2 gives {0.5, 0}.
// An empty list yields no parts and fails the count check.
std::vector<float> Numbers(const std::string& list, size_t count, const SourcePos& pos, const std::string& what) {
    std::vector<float> out;
    std::stringstream in(list);
    std::string part;
    while (std::getline(in, part, ',')) {
        try {
            size_t used = 0;
            out.push_back(std::stof(part, &used));
            // stof stops at the first character it cannot use, so "12px" would pass as 12.
            // Throwing here lands in the catch below and gives the same error as text that is no
            // number.
            if (used != part.size()) throw std::invalid_argument(part);
        } catch (const std::exception&) {
            throw SourceError(pos.File, pos.Line, what + " \"" + list + "\" is not a list of numbers");
        }
    }
    if (out.size() != count)
        throw SourceError(pos.File, pos.Line, what + " needs " + std::to_string(count) + " numbers");
    return out;
}

// Zero, negative numbers, trailing characters and values too large for int all end at the throw
// below; the empty catch lets stoi's exceptions fall through to it.
int PositiveInt(const std::string& v, const SourcePos& pos, const std::string& what) {
    try {
        size_t used = 0;
        int n = std::stoi(v, &used);
        if (used == v.size() && n > 0) return n;
    } catch (const std::exception&) {
    }
    throw SourceError(pos.File, pos.Line, what + " must be a whole number above 0, not \"" + v + "\"");
}

// "16x24" gives 16 and 24. Returning false means the word is not a usable size, and w and h may
// already have been written by then ("0x5"). ParseSprite then reads the word as key=value, which
// fails for lack of '='.
bool ParseSize(const std::string& word, int& w, int& h) {
    size_t x = word.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (i != x && !isdigit(static_cast<unsigned char>(word[i]))) return false;
    w = std::stoi(word.substr(0, x));
    h = std::stoi(word.substr(x + 1));
    return w > 0 && h > 0;
}

}  // namespace

// Read position shared by the parsers of one file. Pos and Fail refer to the line read last, so a
// position needed later, such as a block's header, has to be saved before reading on.
struct SpriteParser::Cursor {
    std::vector<std::string> Lines;
    std::string File;
    size_t Next = 0;  // index of the next line to read
    // Next has already moved past the current line, so the zero-based index of the next line
    // equals the one-based number of this one: after reading Lines[0], Next is 1.
    int LineNo() const { return static_cast<int>(Next); }
    SourcePos Pos() const { return {File, LineNo()}; }
    [[noreturn]] void Fail(const std::string& reason) const { throw SourceError(File, LineNo(), reason); }
};

void SpriteParser::Parse(const std::string& text, const std::string& file, SpriteSet& set) {
    Cursor c;
    c.File = file;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) c.Lines.push_back(line);
    // Cleared so that an atlas named in the previous file does not leak into this one when the
    // parser is reused.
    _atlas.clear();
    _atlasScale = 1;
    while (c.Next < c.Lines.size()) {
        std::vector<std::string> w = Words(c.Lines[c.Next++]);
        if (w.empty()) continue;
        const std::string& kind = w[0];
        if (kind == "atlas") {
            if (w.size() < 2 || w.size() > 3) c.Fail("\"atlas\" takes a name and an optional scale=N");
            _atlas = w[1];
            // A new atlas statement without scale= goes back to 1 instead of keeping the scale of
            // the atlas before it.
            _atlasScale = 1;
            std::string k, v;
            if (w.size() == 3) {
                if (!SplitKeyValue(w[2], k, v) || k != "scale") c.Fail("\"atlas\" takes only scale=N");
                _atlasScale = PositiveInt(v, c.Pos(), "scale");
            }
        } else if (kind == "sprite" || kind == "anim") {
            ParseSprite(c, set, kind == "anim");
        } else if (kind == "grid") {
            ParseGrid(c, set);
        } else if (kind == "shape") {
            ParseShape(c, set);
        } else if (kind == "tiles") {
            ParseTiles(c, set);
        } else {
            c.Fail("unknown statement \"" + kind + "\" (atlas, grid, shape, sprite, anim or tiles)");
        }
    }
}

// Expects a row that starts with '|' once trimmed. The closing fence is optional, but without it
// trailing blanks are lost to Trim. "|ab|" becomes "ab", and columns in messages count from the
// first pixel after the fence. The equal row lengths enforced here let ParseSprite take the width
// from the first row.
void SpriteParser::AddRow(Cursor& c, const std::string& raw, Grid& grid) {
    std::string row = Trim(raw);
    row = row.substr(1);  // the opening fence
    if (!row.empty() && row.back() == '|') row.pop_back();
    if (row.empty()) c.Fail("an empty pixel row");
    for (size_t i = 0; i < row.size(); ++i)
        if (!_palette.ByKey(row[i]))
            c.Fail("colour '" + std::string(1, row[i]) + "' (column " + std::to_string(i + 1) + ") is not in the palette");
    if (!grid.Rows.empty() && row.size() != grid.Rows[0].size())
        c.Fail("ragged rows: this row has " + std::to_string(row.size()) + " pixels, the first has " +
               std::to_string(grid.Rows[0].size()));
    // The position of the first row; ParseGrid later replaces it with that of the header.
    if (grid.Rows.empty()) grid.Pos = c.Pos();
    grid.Rows.push_back(row);
}

// Reads up to and including "end". `anim` is null for sprites, shapes and tiles; the words state,
// default, portrait and copy then get no special treatment and go to Painter::Check like an
// operation.
void SpriteParser::ParseBody(Cursor& c, Drawing& d, AnimDef* anim) {
    // Kept because a missing "end" is noticed at the end of the file, while the useful line to
    // report is the block's header.
    const int start = c.LineNo();
    while (c.Next < c.Lines.size()) {
        const std::string& raw = c.Lines[c.Next++];
        std::string t = Trim(raw);
        // Rows are recognised before Words runs, since Words would cut a row at a '#' pixel. For
        // the same reason a comment cannot follow a row on its line.
        if (!t.empty() && t[0] == '|') {
            if (!d.Ops.empty()) c.Fail("pixel rows come before the operations");
            AddRow(c, t, d.Rows);
            continue;
        }
        std::vector<std::string> w = Words(raw);
        if (w.empty()) continue;
        if (w[0] == "end") return;
        if (w[0] == "param") {
            for (size_t i = 1; i < w.size(); ++i) {
                std::string k, v;
                if (!SplitKeyValue(w[i], k, v)) c.Fail("\"param\" takes key=value words");
                // A repeated key keeps its last value.
                d.Params[k] = v;
            }
        } else if (anim && w[0] == "state") {
            ParseState(c, w, *anim);
        } else if (anim && w[0] == "default") {
            if (w.size() != 2) c.Fail("\"default\" names one state");
            anim->Default = w[1];
        } else if (anim && w[0] == "portrait") {
            // rfind with position 0 is a prefix test. It guarantees the six characters of "scale="
            // that substr(6) drops below, so "scale=2" passes "2" to PositiveInt.
            if (w.size() < 2 || w.size() > 3 || (w.size() == 3 && w[2].rfind("scale=", 0) != 0))
                c.Fail("\"portrait\" takes a sprite name and an optional scale=N");
            anim->Portraits.emplace_back(w[1], w.size() == 3 ? PositiveInt(w[2].substr(6), c.Pos(), "scale") : 1);
        } else if (anim && w[0] == "copy") {
            AnimCopy copy;
            copy.Pos = c.Pos();
            for (size_t i = 1; i < w.size(); ++i) {
                std::string k, v;
                if (!SplitKeyValue(w[i], k, v)) c.Fail("\"copy\" takes key=value words");
                if (k == "atlas") copy.Atlas = v;
                else if (k == "scale") copy.Scale = PositiveInt(v, c.Pos(), "scale");
                else if (k == "suffix") copy.Suffix = v;
                else if (k == "controller") copy.Controller = v;
                else c.Fail("\"copy\" knows atlas, scale, suffix and controller, not \"" + k + "\"");
            }
            // scale may be left out and stays 1; the other three have no usable default.
            if (copy.Atlas.empty() || copy.Suffix.empty() || copy.Controller.empty())
                c.Fail("\"copy\" needs atlas=, suffix= and controller=");
            anim->Copies.push_back(copy);
        } else {
            OpLine op{w, c.Pos()};
            // Checked before it is stored, so an operation that Check rejects by throwing is
            // reported at its own line and never enters Ops.
            Painter::Check(op);
            d.Ops.push_back(std::move(op));
        }
    }
    throw SourceError(c.File, start, "the block has no \"end\"");
}

// The whole state is on one line, already split into `w`. Words are applied left to right, so a
// later fps or loop/once overrides an earlier one, while a second frames= adds to the list.
void SpriteParser::ParseState(Cursor& c, const std::vector<std::string>& w, AnimDef& anim) {
    if (w.size() < 2) c.Fail("\"state\" needs a name");
    StateDef s;
    s.Name = w[1];
    s.Pos = c.Pos();
    for (size_t i = 2; i < w.size(); ++i) {
        std::string k, v;
        if (w[i] == "loop") s.Loop = true;
        else if (w[i] == "once") s.Loop = false;
        else if (!SplitKeyValue(w[i], k, v)) c.Fail("unexpected \"" + w[i] + "\" in a state");
        else if (k == "fps") s.Fps = Numbers(v, 1, c.Pos(), "fps")[0];
        else if (k == "duration") s.Duration = Numbers(v, 1, c.Pos(), "duration")[0];
        else if (k == "event") s.Event = v;
        else if (k == "frames") {
            std::stringstream in(v);
            std::string f;
            while (std::getline(in, f, ',')) {
                if (f.empty()) c.Fail("an empty frame in the list");
                s.Frames.push_back(f);
            }
        } else c.Fail("a state knows fps, duration, event, frames, loop and once, not \"" + k + "\"");
    }
    // Written as a negated comparison so that NaN, which stof accepts, is rejected too.
    if (!(s.Fps > 0)) c.Fail("fps must be above 0");
    // A state without frames has nothing to derive its length from, so it must give a duration
    // above 0.
    if (s.Frames.empty() && !(s.Duration > 0)) c.Fail("state \"" + s.Name + "\" has no frames and no duration");
    for (const StateDef& other : anim.States)
        if (other.Name == s.Name) c.Fail("state \"" + s.Name + "\" is defined twice");
    anim.States.push_back(std::move(s));
}

// Handles both kinds by filling an AnimDef, which has the fields of a SpriteDef and more; a plain
// sprite is copied out of it at the end.
void SpriteParser::ParseSprite(Cursor& c, SpriteSet& set, bool isAnim) {
    std::vector<std::string> w = Words(c.Lines[c.Next - 1]);
    if (w.size() < 2) c.Fail("\"" + w[0] + "\" needs a name");
    AnimDef def;
    def.Name = w[1];
    def.Pos = c.Pos();
    def.Out.Atlas = _atlas;
    def.Out.Scale = _atlasScale;
    size_t i = 2;
    // A size is recognised only directly after the name; further along, the loop below rejects it
    // as not being key=value.
    if (i < w.size() && ParseSize(w[i], def.Draw.Width, def.Draw.Height)) ++i;
    for (; i < w.size(); ++i) {
        std::string k, v;
        if (!SplitKeyValue(w[i], k, v)) c.Fail("expected WxH or key=value, not \"" + w[i] + "\"");
        if (k == "pivot") {
            auto p = Numbers(v, 2, c.Pos(), "pivot");
            def.Out.Pivot[0] = p[0], def.Out.Pivot[1] = p[1];
        } else if (k == "border") {
            auto b = Numbers(v, 4, c.Pos(), "border");
            // Fractions are cut off, so a border of 1.5 becomes 1.
            for (int j = 0; j < 4; ++j) def.Out.Border[j] = static_cast<int>(b[j]);
        } else if (k == "scale") def.Out.Scale = PositiveInt(v, c.Pos(), "scale");
        else if (k == "ppu") def.Out.Ppu = Numbers(v, 1, c.Pos(), "ppu")[0];
        else if (k == "also") def.Out.Also = v;
        else if (k == "atlas") def.Out.Atlas = v;
        else if (k == "wrap") def.Draw.Wrap = v == "1";
        else if (k == "controller" && isAnim) def.Controller = v;
        else c.Fail("unknown attribute \"" + k + "\"");
    }
    // Tested after the attributes, because atlas= can supply or replace the name taken from the
    // atlas statement.
    if (def.Out.Atlas.empty()) c.Fail("\"" + def.Name + "\" has no atlas: write \"atlas NAME\" above it or atlas=NAME");
    ParseBody(c, def.Draw, isAnim ? &def : nullptr);
    int rowsW = def.Draw.Rows.Rows.empty() ? 0 : static_cast<int>(def.Draw.Rows.Rows[0].size());
    int rowsH = static_cast<int>(def.Draw.Rows.Rows.size());
    // ParseSize accepts nothing below 1, so width 0 means that no size was written. The rows then
    // set it: 8 rows of 12 keys give 12 x 8. With a written size, rows may be smaller but not
    // larger.
    if (def.Draw.Width == 0) {
        if (rowsH == 0) throw SourceError(def.Pos.File, def.Pos.Line, "\"" + def.Name + "\" has neither a size nor pixel rows");
        def.Draw.Width = rowsW, def.Draw.Height = rowsH;
    } else if (rowsH && (rowsW > def.Draw.Width || rowsH > def.Draw.Height)) {
        throw SourceError(def.Pos.File, def.Pos.Line, "the pixel rows are larger than the size of \"" + def.Name + "\"");
    }
    if (isAnim) {
        // These faults use def.Pos because the cursor now stands on the block's "end".
        if (def.Controller.empty()) throw SourceError(def.Pos.File, def.Pos.Line, "an anim needs controller=PATH");
        if (def.States.empty()) throw SourceError(def.Pos.File, def.Pos.Line, "anim \"" + def.Name + "\" has no state");
        set.Anims.push_back(std::move(def));
    } else {
        SpriteDef s{def.Name, std::move(def.Draw), def.Out, def.Pos};
        set.Sprites.push_back(std::move(s));
    }
}

void SpriteParser::ParseGrid(Cursor& c, SpriteSet& set) {
    std::vector<std::string> w = Words(c.Lines[c.Next - 1]);
    if (w.size() != 2) c.Fail("\"grid\" takes one name");
    Grid g;
    g.Name = w[1];
    SourcePos start = c.Pos();
    // The set is shared between files, so this also catches a name already used in another source.
    if (set.Grids.count(g.Name)) c.Fail("grid \"" + g.Name + "\" is defined twice");
    while (true) {
        if (c.Next >= c.Lines.size()) throw SourceError(c.File, start.Line, "grid \"" + g.Name + "\" has no \"end\"");
        std::string t = Trim(c.Lines[c.Next++]);
        if (t.empty() || t[0] == '#') continue;
        // Here "end" must be alone on its line, since the text is compared whole and not split by
        // Words.
        if (t == "end") break;
        if (t[0] != '|') c.Fail("a grid holds only pixel rows \"|...|\"");
        AddRow(c, t, g);
    }
    if (g.Rows.empty()) throw SourceError(c.File, start.Line, "grid \"" + g.Name + "\" has no rows");
    g.Pos = start;
    set.Grids[g.Name] = std::move(g);
}

void SpriteParser::ParseShape(Cursor& c, SpriteSet& set) {
    std::vector<std::string> w = Words(c.Lines[c.Next - 1]);
    if (w.size() < 2) c.Fail("\"shape\" needs a name");
    Shape s;
    s.Name = w[1];
    s.Pos = c.Pos();
    if (set.Shapes.count(s.Name)) c.Fail("shape \"" + s.Name + "\" is defined twice");
    for (size_t i = 2; i < w.size(); ++i) {
        std::string k, v;
        if (!SplitKeyValue(w[i], k, v)) c.Fail("shape parameters are key=default words");
        s.Defaults[k] = v;
    }
    Drawing d;
    ParseBody(c, d, nullptr);
    if (!d.Rows.Rows.empty()) throw SourceError(s.Pos.File, s.Pos.Line, "a shape holds operations, not pixel rows");
    // Body params are merged over those of the header: with r=2 in the header and "param r=3" in
    // the body, the default is 3.
    for (auto& [k, v] : d.Params) s.Defaults[k] = v;
    s.Ops = std::move(d.Ops);
    set.Shapes[s.Name] = std::move(s);
}

void SpriteParser::ParseTiles(Cursor& c, SpriteSet& set) {
    std::vector<std::string> w = Words(c.Lines[c.Next - 1]);
    if (w.size() < 3) c.Fail("\"tiles\" takes an atlas name and a tile size");
    TileSetDef t;
    t.Atlas = w[1];
    t.Pos = c.Pos();
    t.TileSize = PositiveInt(w[2], c.Pos(), "the tile size");
    for (size_t i = 3; i < w.size(); ++i) {
        std::string k, v;
        if (!SplitKeyValue(w[i], k, v) || k != "ppu") c.Fail("\"tiles\" knows only ppu=N");
        t.Ppu = Numbers(v, 1, c.Pos(), "ppu")[0];
    }
    // The canvas covers 3 x 3 tiles, so a tile size of 32 gives 96 x 96. Size and wrapping are
    // fixed here and cannot be set from the header.
    t.Draw.Width = t.Draw.Height = 3 * t.TileSize;
    t.Draw.Wrap = true;
    ParseBody(c, t.Draw, nullptr);
    set.TileSets.push_back(std::move(t));
}

}  // namespace sprites
