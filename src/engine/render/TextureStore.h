#pragma once
// Owner of every texture's pixels. Ids are never reused, so a released id stays dead
// (draws with it show nothing) instead of silently naming a newer texture.
// Main thread only.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class TextureStore {
public:
    static TextureStore& Instance();

    // Copies width * height * 4 bytes of straight-alpha RGBA, rows top to bottom.
    // A non-empty name makes the texture findable by Find (a later one of the same name
    // takes the name over). Returns an empty id for a non-positive size or no pixels.
    TextureId Create(int width, int height, const uint8_t* rgba, const std::string& name = "");
    TextureId Create(int width, int height, std::vector<uint8_t> rgba, const std::string& name = "");
    // Decodes an image file (PNG), named by its path, read through FileSource. Empty id and one
    // warning in the log when the file is missing or unreadable.
    TextureId LoadFile(const std::string& path);
    // Replaces the pixels (the size may change). False for an unknown id or bad data.
    bool Update(TextureId id, int width, int height, const uint8_t* rgba);
    // In-place writers (glyph atlases) edit Get's pixels through GetMutable and then call
    // Touch, which bumps Version so backends upload again.
    TextureData* GetMutable(TextureId id);
    void Touch(TextureId id);
    // Touch for a change inside one rectangle (texels, top-left origin): backends upload
    // only that rectangle. Past MaxPartial such changes the next upload is whole again.
    void TouchRect(TextureId id, int x, int y, int width, int height);
    static constexpr size_t MaxPartial = 256;
    bool Release(TextureId id);
    // A greyscale copy of the texture (luminance, alpha kept), made on first use and
    // redone when the source's pixels change; released with its source. Empty for an
    // unknown id.
    TextureId GrayscaleOf(TextureId source);
    // A white silhouette of the texture (every texel white, alpha kept), made and kept
    // like GrayscaleOf: what a sprite shows while it flashes or draws its outline.
    TextureId WhiteOf(TextureId source);

    const TextureData* Get(TextureId id) const;
    TextureId Find(const std::string& name) const;
    size_t Count() const { return _textures.size(); }
    // Bumped by every Release, so backends know when to drop their copies.
    uint64_t ReleaseSerial() const { return _releaseSerial; }

    // Drops every texture (tests); ids keep counting up.
    void Reset();

private:
    TextureStore() = default;
    struct Entry {
        TextureData Data;
        std::string Name;
    };
    std::unordered_map<uint32_t, Entry> _textures;
    std::unordered_map<std::string, uint32_t> _names;
    struct DerivedCopy {
        uint32_t Id = 0;
        uint32_t SourceVersion = 0;
    };
    std::unordered_map<uint32_t, DerivedCopy> _grays;   // by source id
    std::unordered_map<uint32_t, DerivedCopy> _whites;  // by source id
    // The copy filed in `copies` for source, made (or remade) by `recolour`.
    TextureId DerivedOf(TextureId source, std::unordered_map<uint32_t, DerivedCopy>& copies,
                        void (*recolour)(const uint8_t* in, uint8_t* out));
    uint32_t _nextId = 1;
    uint64_t _releaseSerial = 0;
};

}  // namespace engine
