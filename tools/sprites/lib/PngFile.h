#pragma once
// PNG files through SDL2_image (the same library the game decodes them with).
#include <optional>
#include <string>

#include "Canvas.h"

struct SDL_Surface;

namespace sprites {

class PngFile {
public:
    // Throws std::runtime_error naming the path on failure.
    static void Write(const std::string& path, const Canvas& image);
    static Canvas Read(const std::string& path);
    // Any SDL surface as a canvas; frees the surface. Empty when SDL cannot convert it
    // (SDL_GetError says why).
    static std::optional<Canvas> FromSurface(SDL_Surface* surface);
};

}  // namespace sprites
