/*
 * Builds one animation frame from a recipe string. Make splits the recipe at '+', has the painter
 * draw the base once, with changed parameters if the first step asks for them, and then passes the
 * canvas through Step for each remaining step. Each step returns a canvas of the same size as its
 * input and works on the previous result, so the order of steps matters.
 */
#include "FrameTransform.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "Hash.h"
#include "SourceError.h"

namespace sprites {
namespace {

Canvas Shift(const Canvas& in, int dx, int dy) {
    Canvas out(in.Width(), in.Height());
    for (int y = 0; y < in.Height(); ++y)
        for (int x = 0; x < in.Width(); ++x) out.Plot(x + dx, y + dy, in.At(x, y));
    return out;
}

// Inverse mapping keeps every output pixel defined (no holes) for scale and rotation.
template <class F>
Canvas Remap(const Canvas& in, F sourceOf) {
    Canvas out(in.Width(), in.Height());
    for (int y = 0; y < in.Height(); ++y)
        for (int x = 0; x < in.Width(); ++x) {
            // The centre of the output pixel is mapped and the result floored, which keeps
            // whole-pixel maps exact: flipx on width 8 sends column 0 to 8 - 0.5 = 7.5, column 7.
            float sx, sy;
            sourceOf(x + 0.5f, y + 0.5f, sx, sy);
            Rgba p = in.At(int(std::floor(sx)), int(std::floor(sy)));
            if (sx >= 0 && sy >= 0 && p.Opaque()) out.Plot(x, y, p);
        }
    return out;
}

float Arg(const std::string& step, size_t colon, const SourcePos& pos) {
    std::string v = step.substr(colon + 1);
    try {
        size_t used = 0;
        float f = std::stof(v, &used);
        // stof stops at the first character it cannot use, so "3px" would read as 3; comparing the
        // length refuses it.
        if (used == v.size()) return f;
    } catch (const std::exception&) {
    }
    throw SourceError(pos.File, pos.Line, "frame step \"" + step + "\" needs a number after ':'");
}

}  // namespace

Canvas FrameTransform::Make(const Painter& painter, const Drawing& base, const std::string& recipe, const SourcePos& pos) {
    std::vector<std::string> steps;
    std::stringstream in(recipe);
    // The split comes before anything else is parsed, so a parameter value cannot hold '+':
    // "p:w=5u+2u" becomes "p:w=5u" and an unknown step "2u".
    std::string s;
    while (std::getline(in, s, '+')) steps.push_back(s);
    if (steps.empty()) throw SourceError(pos.File, pos.Line, "an empty frame recipe");
    Canvas cv;
    size_t first = 0;
    if (steps[0].rfind("p:", 0) == 0) {
        Painter::Env overrides;
        std::stringstream kv(steps[0].substr(2));
        std::string pair;
        while (std::getline(kv, pair, ';')) {
            size_t eq = pair.find('=');
            if (eq == std::string::npos || eq == 0)
                throw SourceError(pos.File, pos.Line, "\"" + steps[0] + "\": parameters are k=v joined by ';'");
            overrides[pair.substr(0, eq)] = pair.substr(eq + 1);
        }
        cv = painter.Render(base, overrides);
        first = 1;
    } else {
        cv = painter.Render(base);
    }
    for (size_t i = first; i < steps.size(); ++i) cv = Step(painter, cv, steps[i], pos);
    return cv;
}

Canvas FrameTransform::Step(const Painter& painter, const Canvas& in, const std::string& step, const SourcePos& pos) {
    size_t colon = step.find(':');
    std::string name = step.substr(0, colon);
    const float cx = in.Width() / 2.0f, cy = in.Height() / 2.0f;
    if (name == "base" && colon == std::string::npos) return in;
    if (name == "flipx") return Remap(in, [&](float x, float y, float& sx, float& sy) { sx = in.Width() - x, sy = y; });
    if (name == "bob") {
        Canvas out(in.Width(), in.Height());
        // With height 8, mid is 4: rows 1 to 4 take the row above, row 0 stays blank, old row 4
        // disappears and rows 5 to 7 stay put.
        int mid = in.Height() / 2;
        for (int y = 0; y < in.Height(); ++y)
            for (int x = 0; x < in.Width(); ++x) {
                int sy = y <= mid ? y - 1 : y;
                if (sy >= 0) out.Plot(x, y, in.At(x, sy));
            }
        return out;
    }
    if (name == "flash") {
        Rgba white = painter.Colour("white", pos);
        Canvas out = in;
        for (Rgba& p : out.Pixels())
            if (p.Opaque()) p = Rgba{white.R, white.G, white.B, p.A};
        return out;
    }
    if (name == "tint") {
        size_t second = step.find(':', colon + 1);
        if (colon == std::string::npos || second == std::string::npos)
            throw SourceError(pos.File, pos.Line, "\"tint\" is tint:COLOUR:F");
        Rgba k = painter.Colour(step.substr(colon + 1, second - colon - 1), pos);
        float f = Arg(step, second, pos);
        Canvas out = in;
        for (Rgba& p : out.Pixels())
            if (p.Opaque())
                p = {uint8_t(p.R + (k.R - p.R) * f), uint8_t(p.G + (k.G - p.G) * f), uint8_t(p.B + (k.B - p.B) * f), p.A};
        return out;
    }
    if (colon == std::string::npos) throw SourceError(pos.File, pos.Line, "unknown frame step \"" + step + "\"");
    // The steps from here on share one number. Shifts cut it to whole pixels, so up:1.9 moves by
    // 1.
    float a = Arg(step, colon, pos);
    if (name == "up") return Shift(in, 0, -int(a));
    if (name == "down") return Shift(in, 0, int(a));
    if (name == "left") return Shift(in, -int(a), 0);
    if (name == "right") return Shift(in, int(a), 0);
    if (name == "squash")
        return Remap(in, [&](float x, float y, float& sx, float& sy) { sx = x, sy = in.Height() - (in.Height() - y) / a; });
    if (name == "scale")
        return Remap(in, [&](float x, float y, float& sx, float& sy) { sx = cx + (x - cx) / a, sy = cy + (y - cy) / a; });
    if (name == "rot") {
        // The angle is negated because Remap goes from output to source; as y grows downwards, a
        // positive DEG turns the picture clockwise.
        float r = -a * 3.14159265f / 180, c = std::cos(r), s = std::sin(r);
        return Remap(in, [&](float x, float y, float& sx, float& sy) {
            sx = cx + (x - cx) * c - (y - cy) * s, sy = cy + (x - cx) * s + (y - cy) * c;
        });
    }
    // Checked before the loop, so the last branch inside can take the name to be "burst".
    if (name != "fade" && name != "dis" && name != "burst")
        throw SourceError(pos.File, pos.Line, "unknown frame step \"" + step + "\"");
    Canvas out(in.Width(), in.Height());
    for (int y = 0; y < in.Height(); ++y)
        for (int x = 0; x < in.Width(); ++x) {
            Rgba p = in.At(x, y);
            if (!p.Opaque()) continue;
            if (name == "fade") {
                p.A = uint8_t(std::lround(std::clamp(a, 0.0f, 1.0f) * p.A));
                out.Plot(x, y, p);
            } else if (name == "dis") {
                // The seed is fixed, so a pixel gone at dis:0.2 is also gone at dis:0.5, and
                // frames with a rising F wear away steadily.
                if (Hash::Unit(x, y, 77) >= a) out.Plot(x, y, p);
            } else {
                // Pixels are pushed outwards rather than looked up, so gaps open between them: on
                // width 16 with F 0.5, column 11 goes to 11 + 3.5 * 0.5 = 12.75, column 12.
                float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
                out.Plot(int(std::floor(x + dx * a)), int(std::floor(y + dy * a)), p);
            }
        }
    return out;
}

}  // namespace sprites
