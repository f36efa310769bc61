/*
 * Draws a drawing's character rows and operation lines onto a canvas. Render stamps the rows,
 * merges the parameters and gives the operations to Run, which fills in the $names of each line
 * and passes it to RunOne. RunOne calls the canvas directly or goes through RunStamp, RunNoise or
 * RunUse, and RunUse comes back to Run for the operations of a shape. Lines run in order, so later
 * ones act on what earlier ones left. The run methods index words by position and rely on Check
 * having accepted the line's name and word count.
 */
#include "Painter.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "Hash.h"
#include "SourceError.h"

namespace sprites {
namespace {

struct OpSpec {
    const char* Name;
    int MinArgs, MaxArgs;  // words after the name; -1: no upper bound
};

// The counts have to agree with the words that the branches of RunOne read. A name added here
// without a branch there ends up in RunNoise, where nothing matches and nothing is drawn.
constexpr OpSpec kOps[] = {
    {"fill", 1, 1},    {"rect", 5, 5},    {"rrect", 6, 6},   {"ellipse", 5, 5},  {"disc", 4, 4},
    {"ring", 5, 5},    {"line", 6, 6},    {"poly", 7, -1},   {"glow", 4, 5},     {"outline", 1, 2},
    {"inner", 2, 2},   {"mirror", 0, 1},  {"recolour", 2, 2}, {"stamp", 3, -1},  {"stampc", 1, -1},
    {"speckle", 3, 3}, {"blobs", 4, 4},   {"stripes", 4, 5},   {"scatter", 3, -1}, {"use", 1, -1},
};

const OpSpec* Find(const std::string& name) {
    for (const OpSpec& s : kOps)
        if (name == s.Name) return &s;
    return nullptr;
}

}  // namespace

// The words of one operation with parameters substituted, and typed readers over them.
struct Painter::Ctx {
    // The context holds references, so it is valid just for the one operation that Run builds it
    // for.
    const Painter& P;
    Canvas& Cv;
    const Env& E;
    const OpLine& Op;
    int Depth;
    std::vector<std::string> W;  // resolved words, W[0] the operation

    [[noreturn]] void Fail(const std::string& why) const { throw SourceError(Op.Pos.File, Op.Pos.Line, why); }

    // Every "$name" inside the word replaced by the parameter's value ("ic_$kind").
    std::string Resolve(const std::string& word) const {
        std::string out;
        for (size_t i = 0; i < word.size();) {
            if (word[i] != '$') {
                out += word[i++];
                continue;
            }
            // A name runs over letters, digits and '_': "$w-3" looks up "w", but "$w_2" looks up
            // "w_2". The value put in is not scanned again, so a '$' inside it stays as text.
            size_t end = i + 1;
            while (end < word.size() && (std::isalnum(static_cast<unsigned char>(word[end])) || word[end] == '_')) ++end;
            std::string name = word.substr(i + 1, end - i - 1);
            auto it = E.find(name);
            if (it == E.end()) Fail("parameter $" + name + " has no value");
            out += it->second;
            i = end;
        }
        return out;
    }
    // One term: "12", "-2.5", "50%" or "3u".
    bool Term(std::string s, float scale, float& v, bool& relative) const {
        bool percent = !s.empty() && s.back() == '%';
        bool units = !s.empty() && s.back() == 'u';
        if (percent || units) s.pop_back();
        try {
            size_t used = 0;
            v = std::stof(s, &used);
            // Leftover characters make the term invalid, so "3x" is refused instead of being read
            // as 3.
            if (used != s.size()) return false;
        } catch (const std::exception&) {
            return false;
        }
        // A unit is a twentieth of the scale: on a scale of 64, "50%" gives 32 and "3u" gives 9.6.
        if (percent) v = v / 100 * scale;
        if (units) v = v / 20 * scale;
        relative = percent || units;
        return true;
    }
    // A number, or a sum of terms ("10u-3", "5u+2u"). A plain width or height of 0 or
    // less counts from the canvas size.
    float Num(size_t i, float scale, bool fromSize = false) const {
        if (i >= W.size()) Fail("\"" + W[0] + "\" is missing an argument");
        const std::string& s = W[i];
        float total = 0;
        bool anyRelative = false;
        size_t start = 0;
        // Starting at 1 leaves a leading sign with the first term, and the test for 'e' keeps
        // "1e-3" whole. On a scale of 40, "10u-3" splits into 20 and -3 and gives 17. Two signs in
        // a row leave a term without digits, which is refused.
        for (size_t k = 1; k <= s.size(); ++k) {
            if (k < s.size() && !((s[k] == '+' || s[k] == '-') && s[k - 1] != 'e')) continue;
            float v;
            bool relative = false;
            std::string term = s.substr(start, k - start);
            if (!term.empty() && term[0] == '+') term.erase(0, 1);
            if (!Term(term, scale, v, relative)) Fail("\"" + s + "\" is not a number");
            total += v;
            anyRelative = anyRelative || relative;
            start = k;
        }
        // On a canvas 32 wide, a width of "0" gives 32 and "-4" gives 28. A term in % or u
        // switches this off, so "0u" stays 0.
        if (fromSize && !anyRelative && total <= 0) return scale + total;
        return total;
    }
    float X(size_t i) const { return Num(i, float(Cv.Width())); }
    float Y(size_t i) const { return Num(i, float(Cv.Height())); }
    float Wd(size_t i) const { return Num(i, float(Cv.Width()), true); }
    float Ht(size_t i) const { return Num(i, float(Cv.Height()), true); }
    // Radii are measured against the shorter side, so a radius in % means the same across and
    // down: on a 64 x 32 canvas "50%" is 16.
    float R(size_t i) const { return Num(i, float(std::min(Cv.Width(), Cv.Height()))); }
    // With a scale of 1 a percentage becomes a fraction, so a density of "5%" reads as 0.05.
    float Plain(size_t i) const { return Num(i, 1); }
    // Passing `erase` is what allows the word "none"; without it Colour reports an error.
    Rgba Col(size_t i, bool* erase = nullptr) const {
        if (i >= W.size()) Fail("\"" + W[0] + "\" is missing a colour");
        return P.Colour(W[i], Op.Pos, erase);
    }
    const Grid& GridAt(size_t i) const {
        auto it = P._set.Grids.find(W[i]);
        if (it == P._set.Grids.end()) Fail("no grid is called \"" + W[i] + "\"");
        return it->second;
    }
    // Trailing "k=colour" remaps of one-character keys and "scale=N".
    void Options(size_t from, std::map<char, Rgba>& remap, int& scale) const {
        for (size_t i = from; i < W.size(); ++i) {
            size_t eq = W[i].find('=');
            if (eq == std::string::npos) Fail("expected key=value, not \"" + W[i] + "\"");
            std::string k = W[i].substr(0, eq), v = W[i].substr(eq + 1);
            if (k == "scale") {
                // atoi alone would take "2x" as 2; the search for other characters refuses it.
                scale = std::atoi(v.c_str());
                if (scale < 1 || v.find_first_not_of("0123456789") != std::string::npos)
                    Fail("scale must be a whole number of 1 or more");
            } else if (k.size() == 1) {
                remap[k[0]] = P.Colour(v, Op.Pos);
            } else {
                Fail("unknown option \"" + k + "\"");
            }
        }
    }
};

// Expects at least the operation word. Counting before the $names are filled in is enough, because
// Run turns each word into exactly one word, even if a value contains spaces.
void Painter::Check(const OpLine& op) {
    const OpSpec* known = Find(op.Words[0]);
    if (!known) throw SourceError(op.Pos.File, op.Pos.Line, "unknown operation \"" + op.Words[0] + "\"");
    int n = static_cast<int>(op.Words.size()) - 1;
    if (n < known->MinArgs || (known->MaxArgs >= 0 && n > known->MaxArgs))
        throw SourceError(op.Pos.File, op.Pos.Line,
                          "\"" + op.Words[0] + "\" takes " + std::to_string(known->MinArgs) +
                              (known->MaxArgs == known->MinArgs ? "" : known->MaxArgs < 0 ? " or more" : " to " + std::to_string(known->MaxArgs)) +
                              " arguments, not " + std::to_string(n));
}

Rgba Painter::Colour(const std::string& word, const SourcePos& pos, bool* erase) const {
    if (erase) *erase = false;
    if (word == "none") {
        if (!erase) throw SourceError(pos.File, pos.Line, "\"none\" (erase) cannot be used here");
        *erase = true;
        return {};
    }
    std::string name = word;
    int alpha = 100;
    size_t at = word.find('@');
    if (at != std::string::npos) {
        name = word.substr(0, at);
        alpha = std::atoi(word.c_str() + at + 1);
        if (alpha < 0 || alpha > 100 || word.size() == at + 1)
            throw SourceError(pos.File, pos.Line, "\"" + word + "\": the opacity after '@' is 0 to 100");
    }
    std::optional<Rgba> c = _palette.ByName(name);
    if (!c) throw SourceError(pos.File, pos.Line, "colour \"" + name + "\" is not in the palette");
    // The opacity scales the palette colour's own alpha instead of replacing it: 128 at "@50"
    // becomes 64.
    c->A = static_cast<uint8_t>(std::lround(c->A * alpha / 100.0));
    return *c;
}

// A key is looked up in remap first and then in the palette, so a key without a remap must exist
// in the palette.
void Painter::StampGrid(Canvas& cv, const Grid& g, int x, int y, const std::map<char, Rgba>& remap, int scale) const {
    for (size_t r = 0; r < g.Rows.size(); ++r) {
        for (size_t k = 0; k < g.Rows[r].size(); ++k) {
            char key = g.Rows[r][k];
            auto it = remap.find(key);
            Rgba c = it != remap.end() ? it->second : *_palette.ByKey(key);
            // Keys whose colour is not opaque are skipped, which leaves the canvas underneath as
            // it was.
            if (!c.Opaque()) continue;
            for (int sy = 0; sy < scale; ++sy)
                for (int sx = 0; sx < scale; ++sx)
                    cv.Plot(x + int(k) * scale + sx, y + int(r) * scale + sy, c);
        }
    }
}

Canvas Painter::Render(const Drawing& d, const Env& overrides) const {
    Canvas cv(d.Width, d.Height, d.Wrap);
    // The rows go down first so that the operations can paint over, outline or recolour them.
    if (!d.Rows.Rows.empty()) StampGrid(cv, d.Rows, 0, 0, {}, 1);
    Env env = d.Params;
    // Overrides win over the drawing's own values, and a name that the drawing does not declare is
    // added.
    for (const auto& [k, v] : overrides) env[k] = v;
    Run(d.Ops, cv, env, 0);
    return cv;
}

void Painter::Run(const std::vector<OpLine>& ops, Canvas& cv, const Env& env, int depth) const {
    for (const OpLine& op : ops) {
        Ctx c{*this, cv, env, op, depth, {}};
        for (const std::string& w : op.Words) c.W.push_back(c.Resolve(w));
        RunOne(c);
    }
}

void Painter::RunOne(Ctx& c) const {
    const std::string& op = c.W[0];
    Canvas& cv = c.Cv;
    bool erase = false;
    if (op == "fill") {
        // The colour is read in its own statement, here and in the branches below, because Col
        // also sets `erase`; the order in which call arguments are evaluated is not fixed, so a
        // single call could pass the old value.
        Rgba k = c.Col(1, &erase);
        cv.Fill(k, erase);
    } else if (op == "rect") {
        Rgba k = c.Col(5, &erase);
        cv.FillRect(c.X(1), c.Y(2), c.Wd(3), c.Ht(4), k, erase);
    } else if (op == "rrect") {
        Rgba k = c.Col(6, &erase);
        cv.FillRoundRect(c.X(1), c.Y(2), c.Wd(3), c.Ht(4), c.R(5), k, erase);
    } else if (op == "ellipse") {
        Rgba k = c.Col(5, &erase);
        // The sizes go through Num without the canvas-size rule, so 0 or a negative number is
        // passed on as it stands, unlike in "rect".
        cv.FillEllipse(c.X(1), c.Y(2), c.Num(3, float(cv.Width())), c.Num(4, float(cv.Height())), k, erase);
    } else if (op == "disc") {
        Rgba k = c.Col(4, &erase);
        cv.FillEllipse(c.X(1), c.Y(2), c.R(3), c.R(3), k, erase);
    } else if (op == "ring") {
        cv.Ring(c.X(1), c.Y(2), c.R(3), c.R(4), c.Col(5));
    } else if (op == "line") {
        cv.Line(c.X(1), c.Y(2), c.X(3), c.Y(4), c.Plain(5), c.Col(6));
    } else if (op == "poly") {
        // Two words are the operation and the colour, and the rest must pair up: the least that
        // Check allows, 7 words after the name, is a colour and three points.
        if ((c.W.size() - 2) % 2) c.Fail("\"poly\" needs x y pairs");
        std::vector<float> xy;
        for (size_t i = 2; i < c.W.size(); i += 2) xy.push_back(c.X(i)), xy.push_back(c.Y(i + 1));
        Rgba k = c.Col(1, &erase);
        cv.FillPolygon(xy, k, erase);
    } else if (op == "glow") {
        int steps = 4;
        if (c.W.size() > 5) {
            if (c.W[5].rfind("steps=", 0) != 0) c.Fail("\"glow\" takes steps=N last");
            // The text after the six characters of "steps=" is the count; 0, a negative number or
            // no number at all becomes 1.
            steps = std::max(1, std::atoi(c.W[5].c_str() + 6));
        }
        cv.Glow(c.X(1), c.Y(2), c.R(3), c.Col(4), steps);
    } else if (op == "outline") {
        if (c.W.size() > 2 && c.W[2] != "diag") c.Fail("\"outline\" takes only \"diag\" after the colour");
        cv.Outline(c.Col(1), c.W.size() > 2);
    } else if (op == "inner") {
        const std::string& side = c.W[2];
        // A valid side sets exactly one of dx and dy, so both being 0 means the word was not
        // recognised.
        int dx = side == "left" ? -1 : side == "right" ? 1 : 0;
        int dy = side == "top" ? -1 : side == "bottom" ? 1 : 0;
        if (!dx && !dy) c.Fail("\"inner\" takes top, bottom, left or right");
        cv.InnerEdge(dx, dy, c.Col(1));
    } else if (op == "mirror") {
        std::string axis = c.W.size() > 1 ? c.W[1] : "x";
        if (axis == "x") cv.MirrorX();
        else if (axis == "y") cv.MirrorY();
        else c.Fail("\"mirror\" takes x or y");
    } else if (op == "recolour") {
        cv.Recolour(c.Col(1), c.Col(2));
    } else if (op == "stamp" || op == "stampc") {
        RunStamp(c, op == "stampc");
    } else if (op == "use") {
        RunUse(c);
    } else {
        // For lines that Check accepted, this is reached by speckle, blobs, stripes and scatter.
        RunNoise(c);
    }
}

void Painter::RunStamp(Ctx& c, bool centred) const {
    const Grid& g = c.GridAt(1);
    std::map<char, Rgba> remap;
    int scale = 1;
    size_t opts = 2;
    float x = 0, y = 0;
    // A position counts only as two words without '='. "stampc g r=red scale=2" therefore has its
    // options at word 2, while "stampc g 0 -3 r=red" has them at 4. A single number is left to
    // Options, which refuses it.
    bool hasXY = c.W.size() > 3 && c.W[2].find('=') == std::string::npos && c.W[3].find('=') == std::string::npos;
    if (hasXY) x = c.X(2), y = c.Y(3), opts = 4;
    else if (!centred) c.Fail("\"stamp\" needs X and Y");
    c.Options(opts, remap, scale);
    // The first row sets the width of the grid when centring.
    int gw = int(g.Rows[0].size()) * scale, gh = int(g.Rows.size()) * scale;
    int px = int(std::lround(x)), py = int(std::lround(y));
    // For "stampc" the position is an offset from the centre: a grid 10 wide at scale 2 on a
    // canvas 32 wide starts at (32 - 20) / 2 = 6, plus X.
    if (centred) px += (c.Cv.Width() - gw) / 2, py += (c.Cv.Height() - gh) / 2;
    StampGrid(c.Cv, g, px, py, remap, scale);
}

void Painter::RunNoise(Ctx& c) const {
    const std::string& op = c.W[0];
    Canvas& cv = c.Cv;
    if (op == "speckle") {
        Rgba k = c.Col(1);
        float density = c.Plain(2);
        uint32_t seed = uint32_t(c.Plain(3));
        for (int y = 0; y < cv.Height(); ++y)
            for (int x = 0; x < cv.Width(); ++x)
                if (Hash::Unit(x, y, seed) < density) cv.Plot(x, y, k);
    } else if (op == "blobs") {
        Rgba k = c.Col(1);
        float cell = std::max(1.0f, c.Plain(2));
        float threshold = c.Plain(3);
        uint32_t seed = uint32_t(c.Plain(4));
        // The cell size is adjusted to fit a whole number of cells, which the noise needs to join
        // up at the edges: width 32 with cell 5 gives 6.4, rounded to 6 cells.
        int nx = std::max(1, int(std::lround(cv.Width() / cell))), ny = std::max(1, int(std::lround(cv.Height() / cell)));
        for (int y = 0; y < cv.Height(); ++y)
            for (int x = 0; x < cv.Width(); ++x)
                if (Hash::PeriodicNoise((x + 0.5f) / cv.Width() * nx, (y + 0.5f) / cv.Height() * ny, nx, ny, seed) > threshold)
                    cv.Plot(x, y, k);
    } else if (op == "stripes") {
        Rgba k = c.Col(1);
        int spacing = std::max(1, int(c.Plain(2))), thick = std::max(1, int(c.Plain(3)));
        bool vertical = c.W[4] == "x";
        if (!vertical && c.W[4] != "y") c.Fail("\"stripes\" runs along x (vertical lines) or y (horizontal lines)");
        int offset = c.W.size() > 5 ? int(c.Plain(5)) : 0;
        for (int y = 0; y < cv.Height(); ++y)
            for (int x = 0; x < cv.Width(); ++x) {
                int along = (vertical ? x : y) - offset;
                // % keeps the sign of a negative number, so the spacing is added and % applied
                // again: with offset 3 and spacing 8, column 0 gives -3, then 5. Without this,
                // pixels before the offset would all count as part of a stripe.
                if (((along % spacing) + spacing) % spacing < thick) cv.Plot(x, y, k);
            }
    } else if (op == "scatter") {
        const Grid& g = c.GridAt(1);
        int count = int(c.Plain(2));
        uint32_t seed = uint32_t(c.Plain(3));
        std::map<char, Rgba> remap;
        int scale = 1;
        c.Options(4, remap, scale);
        for (int i = 0; i < count; ++i) {
            // The 1 and 2 give x and y separate values. The place depends on i and the seed, so a
            // higher count adds stamps without moving the earlier ones.
            int x = int(Hash::Unit(i, 1, seed) * cv.Width()), y = int(Hash::Unit(i, 2, seed) * cv.Height());
            StampGrid(cv, g, x - int(g.Rows[0].size()) / 2, y - int(g.Rows.size()) / 2, remap, scale);
        }
    }
}

void Painter::RunUse(Ctx& c) const {
    auto it = _set.Shapes.find(c.W[1]);
    if (it == _set.Shapes.end()) c.Fail("no shape is called \"" + c.W[1] + "\"");
    if (c.Depth >= 16) c.Fail("shapes nest more than 16 deep (a shape that uses itself?)");
    // The shape starts from its own defaults and does not see the caller's parameters. To hand one
    // on, the line must name it, as in "c=$main", which Run has already replaced with the caller's
    // value.
    Env env = it->second.Defaults;
    std::string outline;
    for (size_t i = 2; i < c.W.size(); ++i) {
        size_t eq = c.W[i].find('=');
        if (eq == std::string::npos || eq == 0) c.Fail("\"use\" takes param=value words after the shape");
        std::string k = c.W[i].substr(0, eq), v = c.W[i].substr(eq + 1);
        // "outline" is taken out here and does not reach the shape as a parameter; with an empty
        // value it counts as absent.
        if (k == "outline") outline = v;
        else env[k] = v;
    }
    if (outline.empty()) {
        Run(it->second.Ops, c.Cv, env, c.Depth + 1);
        return;
    }
    // outline=C: the shape on a layer of its own, outlined, then laid over the canvas.
    Canvas layer(c.Cv.Width(), c.Cv.Height(), c.Cv.Wraps());
    // The separate layer makes the outline follow the shape alone, not what is already on the
    // canvas. It has the same size and wrapping, so positions and percentages come out as they
    // would without an outline.
    Run(it->second.Ops, layer, env, c.Depth + 1);
    layer.Outline(Colour(outline, c.Op.Pos), false);
    c.Cv.Draw(layer, 0, 0);
}

}  // namespace sprites
