/*
 * Opens fonts through SDL2_ttf and rasterises glyphs on demand into atlas textures. Open reads the
 * whole file into memory, SizeFace opens one face per pixel size over those bytes, and GetGlyph
 * caches what Rasterize returns by size and code. The shared default font is opened at first use,
 * and a failed attempt is remembered until SetDefaultPath or ResetDefault clears it. Public
 * methods that take a size clamp it to 4 to 256 before it reaches SizeFace.
 */
#include "engine/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "engine/core/FileSource.h"
#include "engine/core/Log.h"
#include "engine/render/TextureStore.h"

namespace engine {
namespace {

std::shared_ptr<Font>& DefaultSlot() {
    static std::shared_ptr<Font> font;
    return font;
}

// Whether the default path failed to open: every label would try it again and warn again.
bool& DefaultFailed() {
    static bool failed = false;
    return failed;
}

bool EnsureTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        Log::Error(std::string("cannot start SDL2_ttf: ") + TTF_GetError());
        return false;
    }
    return true;
}

int ClampSize(int pixelSize) { return std::clamp(pixelSize, 4, 256); }

// A face over bytes in memory: the stream reads them for as long as the face lives.
TTF_Font* OpenFace(const std::vector<uint8_t>& bytes, int pixelSize, int faceIndex) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands the stream to SDL2_ttf, which closes it with the face or when opening fails.
    return rw ? TTF_OpenFontIndexRW(rw, 1, pixelSize, faceIndex) : nullptr;
}

}  // namespace

// The body runs before the members are destroyed, so _bytes still exists while the faces reading
// it are closed. Sizes that failed to open are null entries.
Font::~Font() {
    for (auto& [size, face] : _faces)
        if (face) TTF_CloseFont(face);
}

std::shared_ptr<Font> Font::Open(const std::string& path, int faceIndex) {
    if (!EnsureTtf()) return nullptr;
    auto bytes = std::make_shared<std::vector<uint8_t>>();
    std::string error;
    if (!FileSource::Read(path, *bytes, &error)) {
        Log::Warning("cannot open font " + path + ": " + error);
        return nullptr;
    }
    // Probe once so that a broken file fails here, not at the first glyph.
    TTF_Font* probe = OpenFace(*bytes, 32, faceIndex);
    if (!probe) {
        Log::Warning("cannot open font " + path + ": " + TTF_GetError());
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font());
    font->_path = path;
    font->_faceIndex = faceIndex;
    font->_bytes = std::move(bytes);
    // The probe is kept as the face for size 32, so it is neither closed here nor opened again.
    font->_faces[32] = probe;
    return font;
}

// Worked out once, at first use. The base is joined without a separator, so a non-empty
// ProgramDirectory has to end in one.
static std::string& DefaultPathSlot() {
    static std::string path = [] {
        std::string base = FileSource::ProgramDirectory();
        return (base.empty() ? std::string("./") : base) + "assets/" + Font::ShippedName;
    }();
    return path;
}

const std::string& Font::DefaultPath() { return DefaultPathSlot(); }

void Font::SetDefaultPath(const std::string& path) {
    DefaultPathSlot() = path;
    // Drops only this reference; holders of the old default keep it alive, and the next Default
    // call opens the new path.
    DefaultSlot().reset();
    DefaultFailed() = false;
}

std::shared_ptr<Font> Font::Default() {
    // The store must outlive the default font, whose atlas releases its pages from it.
    TextureStore::Instance();
    std::shared_ptr<Font>& slot = DefaultSlot();
    if (!slot && !DefaultFailed()) {
        slot = Open(DefaultPath(), 0);
        DefaultFailed() = !slot;
    }
    return slot;
}

void Font::ResetDefault() {
    DefaultSlot().reset();
    DefaultFailed() = false;
}

_TTF_Font* Font::SizeFace(int pixelSize) {
    auto it = _faces.find(pixelSize);
    if (it != _faces.end()) return it->second;
    TTF_Font* face = OpenFace(*_bytes, pixelSize, _faceIndex);
    if (!face) Log::Warning("cannot open font " + _path + " at size " + std::to_string(pixelSize));
    // A failure is stored as null too, so a size that cannot be opened is tried and warned about
    // once.
    _faces[pixelSize] = face;
    return face;
}

const Glyph& Font::GetGlyph(char32_t code, int pixelSize) {
    pixelSize = ClampSize(pixelSize);
    // Size in the high 32 bits, code in the low ones: 'A' (0x41) at size 32 (0x20) gives
    // 0x2000000041.
    uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | code;
    auto it = _glyphs.find(key);
    if (it != _glyphs.end()) return it->second;
    // An empty glyph from a failed Rasterize is cached as well and is not tried again.
    return _glyphs.emplace(key, Rasterize(code, pixelSize)).first->second;
}

Glyph Font::Rasterize(char32_t code, int pixelSize) {
    Glyph glyph;
    TTF_Font* face = SizeFace(pixelSize);
    if (!face) return glyph;
    ++_rasterized;
    // A missing character becomes a hollow square, or "?" if the face lacks that too. GetGlyph
    // still caches the result under the code that was asked for.
    if (!TTF_GlyphIsProvided32(face, code)) code = TTF_GlyphIsProvided32(face, U'\u25A1') ? U'\u25A1' : U'?';
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(face, code, &minx, &maxx, &miny, &maxy, &advance) != 0) return glyph;
    // Set before rendering, so a glyph without ink still moves the pen.
    glyph.Advance = static_cast<float>(advance);
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(face, code, SDL_Color{255, 255, 255, 255});
    if (!surface) return glyph;  // no ink (spaces)
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!argb) return glyph;
    // Coverage is the alpha channel; crop it to the inked box.
    int w = argb->w, h = argb->h;
    std::vector<uint8_t> alpha(static_cast<size_t>(w) * h);
    // The box starts inside out; x1 stays -1 if no pixel has any coverage, which is the test for a
    // blank glyph below.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    SDL_LockSurface(argb);
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < w; ++x) {
            uint8_t a = static_cast<uint8_t>(row[x] >> 24);
            alpha[static_cast<size_t>(y) * w + x] = a;
            if (a) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    if (x1 < 0) return glyph;
    // Both edges are inclusive: ink in columns 3 to 9 is 7 wide.
    int cw = x1 - x0 + 1, ch = y1 - y0 + 1;
    // Passes the first inked pixel with the full row width as stride, so no cropped copy is made.
    // With w = 20, x0 = 3 and y0 = 5 the start is offset 103.
    AtlasSlot slot = _atlas.Add(cw, ch, alpha.data() + static_cast<size_t>(y0) * w + x0, w);
    if (!slot.Texture) return glyph;
    glyph.Texture = slot.Texture;
    glyph.Uv = slot.Uv;
    glyph.Width = static_cast<float>(cw);
    glyph.Height = static_cast<float>(ch);
    // SDL2_ttf draws the glyph with the line's top at row 0 and, when the ink starts left
    // of the pen, shifts it right by that much.
    glyph.OffsetX = static_cast<float>(x0 + (minx < 0 ? minx : 0));
    glyph.OffsetY = static_cast<float>(y0);
    return glyph;
}

float Font::Ascent(int pixelSize) {
    TTF_Font* face = SizeFace(ClampSize(pixelSize));
    return face ? static_cast<float>(TTF_FontAscent(face)) : 0.0f;
}

// SDL2_ttf measures from the baseline upwards, so a descent below it is negative.
float Font::Descent(int pixelSize) {
    TTF_Font* face = SizeFace(ClampSize(pixelSize));
    return face ? static_cast<float>(TTF_FontDescent(face)) : 0.0f;
}

float Font::LineHeight(int pixelSize) {
    TTF_Font* face = SizeFace(ClampSize(pixelSize));
    return face ? static_cast<float>(TTF_FontLineSkip(face)) : 0.0f;
}

float Font::Kerning(char32_t left, char32_t right, int pixelSize) {
    TTF_Font* face = SizeFace(ClampSize(pixelSize));
    return face ? static_cast<float>(TTF_GetFontKerningSizeGlyphs32(face, left, right)) : 0.0f;
}

}  // namespace engine
