/*
 * Draws shapes into a row-by-row pixel array. Shapes turn their bounds into pixel ranges with
 * CentreSpan, test the pixels inside and hand the hits to Plot, which clips or wraps through
 * Index, so a shape may hang over the edges. On a wrapping canvas a shape larger than the canvas
 * reaches some pixels twice, and a translucent colour then blends twice. Outline and InnerEdge
 * build their result in a copy, while mirroring and recolouring work in place.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace sprites {
namespace {

// The C++ remainder takes the sign of v: for v = -1 and m = 16 it is -1, and the second step makes
// that 15.
int Mod(int v, int m) { return ((v % m) + m) % m; }

// Pixel range [lo, hi) whose centres lie in [a, b).
void CentreSpan(float a, float b, int& lo, int& hi) {
    // Shapes sharing an edge neither overlap nor leave a gap: [0, 2.5) covers pixels 0 and 1, and
    // a shape starting at 2.5 begins with pixel 2, whose centre is 2.5.
    lo = static_cast<int>(std::ceil(a - 0.5f));
    hi = static_cast<int>(std::ceil(b - 0.5f));
}

}  // namespace

Canvas::Canvas(int width, int height, bool wrap) : _w(width), _h(height), _wrap(wrap), _px(size_t(width) * height) {}

// Returns -1 outside a canvas that does not wrap; At and Plot both test for it.
int Canvas::Index(int x, int y) const {
    if (_wrap) {
        x = Mod(x, _w);
        y = Mod(y, _h);
    } else if (x < 0 || y < 0 || x >= _w || y >= _h) {
        return -1;
    }
    return y * _w + x;
}

Rgba Canvas::At(int x, int y) const {
    int i = Index(x, y);
    return i < 0 ? Rgba{} : _px[i];
}

void Canvas::Plot(int x, int y, Rgba c, bool erase) {
    int i = Index(x, y);
    if (i < 0) return;
    _px[i] = erase ? Rgba{} : Blend(_px[i], c);
}

void Canvas::Fill(Rgba c, bool erase) {
    for (Rgba& p : _px) p = erase ? Rgba{} : Blend(p, c);
}

void Canvas::FillRect(float x, float y, float w, float h, Rgba c, bool erase) {
    int x0, x1, y0, y1;
    CentreSpan(x, x + w, x0, x1);
    CentreSpan(y, y + h, y0, y1);
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) Plot(px, py, c, erase);
}

void Canvas::FillRoundRect(float x, float y, float w, float h, float r, Rgba c, bool erase) {
    // Half the shorter side is the limit, or opposite corners would overlap: a 10 by 4 box asked
    // for radius 5 gets 2.
    r = std::max(0.0f, std::min(r, std::min(w, h) / 2));
    int x0, x1, y0, y1;
    CentreSpan(x, x + w, x0, x1);
    CentreSpan(y, y + h, y0, y1);
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            float fx = px + 0.5f, fy = py + 0.5f;
            // Distance past the straight part of the side, 0 between the corner centres. The
            // circle test can reject a pixel only where both distances are positive.
            float qx = std::max({x + r - fx, fx - (x + w - r), 0.0f});
            float qy = std::max({y + r - fy, fy - (y + h - r), 0.0f});
            if (qx * qx + qy * qy <= r * r + 0.01f) Plot(px, py, c, erase);
        }
    }
}

void Canvas::FillEllipse(float cx, float cy, float rx, float ry, Rgba c, bool erase) {
    if (rx <= 0 || ry <= 0) return;
    int x0, x1, y0, y1;
    CentreSpan(cx - rx, cx + rx, x0, x1);
    CentreSpan(cy - ry, cy + ry, y0, y1);
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            float dx = (px + 0.5f - cx) / rx, dy = (py + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1.0f) Plot(px, py, c, erase);
        }
    }
}

void Canvas::Ring(float cx, float cy, float r, float t, Rgba c) {
    int x0, x1, y0, y1;
    CentreSpan(cx - r, cx + r, x0, x1);
    CentreSpan(cy - r, cy + r, y0, y1);
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            float d = std::hypot(px + 0.5f - cx, py + 0.5f - cy);
            // Radius 8 with thickness 2 keeps distances above 6 and up to 8; a thickness beyond r
            // fills the disc.
            if (d <= r && d > r - t) Plot(px, py, c);
        }
    }
}

void Canvas::Line(float x0, float y0, float x1, float y1, float t, Rgba c) {
    float half = std::max(t, 1.0f) / 2;
    int bx0, bx1, by0, by1;
    CentreSpan(std::min(x0, x1) - half, std::max(x0, x1) + half, bx0, bx1);
    CentreSpan(std::min(y0, y1) - half, std::max(y0, y1) + half, by0, by1);
    float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    for (int py = by0; py < by1; ++py) {
        for (int px = bx0; px < bx1; ++px) {
            float fx = px + 0.5f - x0, fy = py + 0.5f - y0;
            // Position along the segment of the point nearest the pixel, from 0 to 1. A segment of
            // no length stays at 0 and draws a square dot.
            float s = len2 > 0 ? std::clamp((fx * dx + fy * dy) / len2, 0.0f, 1.0f) : 0;
            float ex = fx - s * dx, ey = fy - s * dy;
            // Chebyshev distance keeps one-pixel lines one pixel wide at every angle.
            if (std::max(std::fabs(ex), std::fabs(ey)) <= half) Plot(px, py, c);
        }
    }
}

void Canvas::FillPolygon(const std::vector<float>& xy, Rgba c, bool erase) {
    size_t n = xy.size() / 2;
    if (n < 3) return;
    float minY = xy[1], maxY = xy[1];
    for (size_t i = 0; i < n; ++i) minY = std::min(minY, xy[2 * i + 1]), maxY = std::max(maxY, xy[2 * i + 1]);
    int y0, y1;
    CentreSpan(minY, maxY, y0, y1);
    for (int py = y0; py < y1; ++py) {
        float fy = py + 0.5f;
        std::vector<float> xs;
        for (size_t i = 0; i < n; ++i) {
            float ax = xy[2 * i], ay = xy[2 * i + 1];
            float bx = xy[2 * ((i + 1) % n)], by = xy[2 * ((i + 1) % n) + 1];
            // Half-open in y, so a corner on the scan line counts once where the outline passes
            // through it. Level edges never match, which keeps by - ay from being 0.
            if ((ay <= fy && by > fy) || (by <= fy && ay > fy)) xs.push_back(ax + (fy - ay) / (by - ay) * (bx - ax));
        }
        std::sort(xs.begin(), xs.end());
        // Crossings pair up as enter and leave. The triangle (0,0), (4,0), (0,4) at fy = 1.5
        // crosses at 0 and 2.5 and fills pixels 0 and 1.
        for (size_t k = 0; k + 1 < xs.size(); k += 2) {
            int lo, hi;
            CentreSpan(xs[k], xs[k + 1], lo, hi);
            for (int px = lo; px < hi; ++px) Plot(px, py, c, erase);
        }
    }
}

void Canvas::Glow(float cx, float cy, float r, Rgba c, int steps) {
    if (r <= 0) return;
    steps = std::max(steps, 1);
    int x0, x1, y0, y1;
    CentreSpan(cx - r, cx + r, x0, x1);
    CentreSpan(cy - r, cy + r, y0, y1);
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            float d = std::hypot(px + 0.5f - cx, py + 0.5f - cy) / r;
            if (d >= 1) continue;
            // Rounding up gives the centre band full alpha. With 4 steps, d = 0.6 gives 1.6, then
            // 2 / 4, so an alpha of 200 becomes 100.
            float band = std::ceil((1 - d) * steps) / steps;
            Rgba k = c;
            k.A = static_cast<uint8_t>(std::lround(c.A * band));
            Plot(px, py, k);
        }
    }
}

void Canvas::Outline(Rgba c, bool diagonal) {
    // Neighbours are read from _px while results go to the copy; in place, new pixels of an opaque
    // c would count as neighbours and the outline would spread.
    std::vector<Rgba> out = _px;
    for (int y = 0; y < _h; ++y) {
        for (int x = 0; x < _w; ++x) {
            if (At(x, y).Opaque()) continue;
            bool edge = false;
            for (int dy = -1; dy <= 1 && !edge; ++dy)
                for (int dx = -1; dx <= 1 && !edge; ++dx)
                    if ((dx || dy) && (diagonal || !dx || !dy) && At(x + dx, y + dy).Opaque()) edge = true;
            if (edge) out[y * _w + x] = c;
        }
    }
    _px = std::move(out);
}

// Beyond the border of a canvas that does not wrap counts as transparent, so a shape touching that
// side gets its edge there too.
void Canvas::InnerEdge(int dx, int dy, Rgba c) {
    std::vector<Rgba> out = _px;
    for (int y = 0; y < _h; ++y)
        for (int x = 0; x < _w; ++x)
            if (At(x, y).Opaque() && !At(x + dx, y + dy).Opaque()) out[y * _w + x] = Blend(_px[y * _w + x], c);
    _px = std::move(out);
}

// With an odd width the middle column stays: width 5 copies columns 0 and 1 onto 4 and 3.
void Canvas::MirrorX() {
    for (int y = 0; y < _h; ++y)
        for (int x = 0; x < _w / 2; ++x) _px[y * _w + (_w - 1 - x)] = _px[y * _w + x];
}

void Canvas::MirrorY() {
    for (int y = 0; y < _h / 2; ++y)
        for (int x = 0; x < _w; ++x) _px[(_h - 1 - y) * _w + x] = _px[y * _w + x];
}

void Canvas::Recolour(Rgba from, Rgba to) {
    for (Rgba& p : _px)
        if (p.Opaque() && p == from) p = to;
}

void Canvas::Draw(const Canvas& src, int x, int y) {
    for (int sy = 0; sy < src._h; ++sy)
        for (int sx = 0; sx < src._w; ++sx) {
            Rgba p = src._px[sy * src._w + sx];
            if (p.Opaque()) Plot(x + sx, y + sy, p);
        }
}

// Pixels are copied without blending, and the result does not wrap even when this canvas does.
Canvas Canvas::Crop(int x, int y, int w, int h) const {
    Canvas out(w, h);
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) out._px[py * w + px] = At(x + px, y + py);
    return out;
}

Canvas Canvas::Upscaled(int f) const {
    // This copy keeps the wrapping flag; an enlarged canvas does not wrap.
    if (f <= 1) return *this;
    Canvas out(_w * f, _h * f);
    for (int y = 0; y < out._h; ++y)
        for (int x = 0; x < out._w; ++x) out._px[y * out._w + x] = _px[(y / f) * _w + x / f];
    return out;
}

}  // namespace sprites
