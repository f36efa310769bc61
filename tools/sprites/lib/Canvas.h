#pragma once
// An RGBA pixel grid with the drawing primitives the recipes use. Coordinates: x right,
// y down, (0, 0) the top-left pixel; shapes are tested at pixel centres, so results are
// exact and repeatable. A wrapping canvas (map tiles) takes every coordinate modulo its
// size, which makes whatever is drawn on it seamless across its edges by construction.
#include <cstdint>
#include <vector>

#include "Rgba.h"

namespace sprites {

class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height, bool wrap = false);

    int Width() const { return _w; }
    int Height() const { return _h; }
    bool Wraps() const { return _wrap; }
    Rgba At(int x, int y) const;  // transparent outside (unless wrapping)
    const std::vector<Rgba>& Pixels() const { return _px; }
    std::vector<Rgba>& Pixels() { return _px; }
    bool operator==(const Canvas& o) const { return _w == o._w && _h == o._h && _px == o._px; }

    // Writes one pixel: an opaque colour replaces, a translucent one blends over, and
    // `erase` clears. Outside the canvas nothing happens (wrapping canvases wrap).
    void Plot(int x, int y, Rgba c, bool erase = false);

    void Fill(Rgba c, bool erase = false);
    void FillRect(float x, float y, float w, float h, Rgba c, bool erase = false);
    void FillRoundRect(float x, float y, float w, float h, float radius, Rgba c, bool erase = false);
    void FillEllipse(float cx, float cy, float rx, float ry, Rgba c, bool erase = false);
    void Ring(float cx, float cy, float r, float thickness, Rgba c);
    void Line(float x0, float y0, float x1, float y1, float thickness, Rgba c);
    void FillPolygon(const std::vector<float>& xy, Rgba c, bool erase = false);
    // Radial light: alpha falls from c.A at the centre to 0 at r, quantised to `steps`
    // bands so glows keep the pixel look.
    void Glow(float cx, float cy, float r, Rgba c, int steps);

    // Transparent pixels next to an opaque one (4 neighbours, or 8) take colour c.
    void Outline(Rgba c, bool diagonal);
    // Opaque pixels whose neighbour on side (dx, dy) is transparent take colour c.
    void InnerEdge(int dx, int dy, Rgba c);
    // Copies the left half onto the right half, mirrored (x), or the top half onto the bottom (y).
    void MirrorX();
    void MirrorY();
    // Opaque pixels of colour `from` become `to`.
    void Recolour(Rgba from, Rgba to);

    // Pixels of src drawn at (x, y), blended; transparent source pixels leave the target.
    void Draw(const Canvas& src, int x, int y);
    Canvas Crop(int x, int y, int w, int h) const;
    // Nearest-neighbour enlargement by a whole factor.
    Canvas Upscaled(int factor) const;

private:
    int Index(int x, int y) const;
    int _w = 0, _h = 0;
    bool _wrap = false;
    std::vector<Rgba> _px;
};

}  // namespace sprites
