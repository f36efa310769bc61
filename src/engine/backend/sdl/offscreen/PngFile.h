#pragma once
// Writes pictures as PNG files, and says so when the file did not get them. The image is
// encoded in memory and then written, flushed and closed with every step checked: a full
// disk or a broken pipe is an error, never a picture cut short reported as written.
#include <optional>
#include <string>

#include "engine/render/Texture.h"

struct SDL_Surface;

namespace engine {

class PngFile {
public:
    // An error text naming the path, or nothing once the whole file is written.
    static std::optional<std::string> Write(SDL_Surface* surface, const std::string& path);
    // RGBA pixels, rows top to bottom.
    static std::optional<std::string> Write(const TextureData& pixels, const std::string& path);
};

}  // namespace engine
