/*
 * Places headings and labelled images on a sheet whose height is known only at the end. Heading
 * and Cell queue finished canvases with their positions and move a shared cursor (_x, _y, with
 * _line as the tallest cell so far); Finish then sizes the sheet and draws the queue in order.
 */
#include "SheetLayout.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_ttf.h>

#include "PngFile.h"

namespace sprites {
namespace {

constexpr int kPad = 6;
constexpr Rgba kLabel{220, 224, 230, 255};
constexpr Rgba kHeading{255, 214, 90, 255};

}  // namespace

SheetLayout::SheetLayout(int width, const std::string& fontPath) : _width(width) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) return;
    _font = TTF_OpenFontIndex(fontPath.c_str(), 11, 0);
}

SheetLayout::~SheetLayout() {
    if (_font) TTF_CloseFont(_font);
    if (TTF_WasInit()) TTF_Quit();
}

Canvas SheetLayout::Text(const std::string& text, Rgba c) const {
    if (!_font || text.empty()) return Canvas(1, 12);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(_font, text.c_str(), SDL_Color{c.R, c.G, c.B, 255});
    if (!rendered) return Canvas(1, 12);
    std::optional<Canvas> out = PngFile::FromSurface(rendered);
    return out ? std::move(*out) : Canvas(1, 12);
}

// Does nothing on an empty line, so repeated calls add no blank space.
void SheetLayout::NewLine() {
    if (_x > 0) _y += _line + kPad, _x = 0, _line = 0;
}

void SheetLayout::Heading(const std::string& text) {
    NewLine();
    _y += kPad;
    Canvas t = Text(text, kHeading);
    _items.push_back({t, kPad, _y});
    _y += t.Height() + kPad;
}

void SheetLayout::Cell(const Canvas& image, int zoom, const std::string& label) {
    Canvas big = image.Upscaled(std::max(zoom, 1));
    Canvas t = Text(label, kLabel);
    // A 32-pixel image with a 20-pixel label gives w = 32 + 6 = 38 and moves _x by 44. At a width
    // of 100 the third such cell would end at 88 + 38 = 126, so it wraps.
    int w = std::max(big.Width(), t.Width()) + kPad, h = big.Height() + t.Height() + 2;
    if (_x + w > _width && _x > 0) NewLine();
    // A checkerboard under each image shows where it is transparent.
    Canvas back(big.Width(), big.Height());
    // Squares are 4 pixels wide after enlargement, whatever the zoom.
    for (int y = 0; y < back.Height(); ++y)
        for (int x = 0; x < back.Width(); ++x)
            back.Plot(x, y, ((x / 4 + y / 4) & 1) ? Rgba{58, 62, 74, 255} : Rgba{46, 50, 60, 255});
    back.Draw(big, 0, 0);
    _items.push_back({back, kPad + _x, _y});
    _items.push_back({t, kPad + _x, _y + big.Height() + 1});
    _x += w + kPad;
    _line = std::max(_line, h);
}

Canvas SheetLayout::Finish() {
    NewLine();
    int height = _y + kPad;
    Canvas out(_width + 2 * kPad, std::max(height, 16));
    out.Fill({24, 26, 34, 255});
    for (const Item& it : _items) out.Draw(it.Image, it.X, it.Y);
    return out;
}

}  // namespace sprites
