#pragma once
// A font face over SDL2_ttf with its own glyph atlas. Every glyph is rasterised once per
// pixel size, as white coverage tinted by the vertex colour, into pages of the atlas
// shared by all sizes of the face (so one text's quads share one texture). SDL2_ttf's
// own cache is never relied on. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/GlyphAtlas.h"

struct _TTF_Font;

namespace engine {

struct Glyph {
    TextureId Texture;      // empty for glyphs with no ink (spaces)
    Rect Uv;                // 0..1 in the atlas page
    float Width = 0;        // bitmap size in pixels at the raster size
    float Height = 0;
    float OffsetX = 0;      // bitmap top-left relative to the pen on the line's top edge
    float OffsetY = 0;
    float Advance = 0;      // pen advance in pixels
};

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Opens face `faceIndex` of a TTF/TTC file, read whole through FileSource (the face
    // reads its glyphs from those bytes); nullptr and one warning on failure.
    static std::shared_ptr<Font> Open(const std::string& path, int faceIndex = 0);
    // The game's font (CJK and Latin), opened on first use; nullptr when it is missing or
    // damaged, with one warning: later calls answer nullptr quietly until the path is set.
    static std::shared_ptr<Font> Default();
    // The font shipped in the built assets (fonts/ of the asset folder beside the program)
    // by default; a build that packs its assets elsewhere points it there.
    static const std::string& DefaultPath();
    static void SetDefaultPath(const std::string& path);
    // Where the font sits inside the built asset folder.
    static constexpr const char* ShippedName = "fonts/wqy-microhei.ttc";

    // The glyph of `code` at `pixelSize` (clamped to 4..256), rasterised on first use.
    // Codes the face lacks show as a white square (U+25A1, or "?" when that is missing too).
    const Glyph& GetGlyph(char32_t code, int pixelSize);
    float Ascent(int pixelSize);
    float Descent(int pixelSize);     // negative: below the baseline
    float LineHeight(int pixelSize);  // the face's recommended line distance
    float Kerning(char32_t left, char32_t right, int pixelSize);

    const std::string& Path() const { return _path; }
    const GlyphAtlas& Atlas() const { return _atlas; }
    // Glyphs rasterised so far (each (code, size) counts once).
    int RasterizedCount() const { return _rasterized; }

    // Forgets the default font (tests; its atlas textures die with the store's reset).
    static void ResetDefault();

private:
    Font() = default;
    _TTF_Font* SizeFace(int pixelSize);
    Glyph Rasterize(char32_t code, int pixelSize);

    std::string _path;
    int _faceIndex = 0;
    std::shared_ptr<const std::vector<uint8_t>> _bytes;  // the file, kept for every face
    std::map<int, _TTF_Font*> _faces;  // one TTF handle per pixel size
    std::unordered_map<uint64_t, Glyph> _glyphs;  // key: size << 32 | code
    GlyphAtlas _atlas;
    int _rasterized = 0;
};

}  // namespace engine
