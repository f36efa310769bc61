#pragma once
// Pictures decoded by SDL2_image into the straight RGBA rows TextureStore keeps.
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

class SdlImage {
public:
    // Decodes a PNG (or any format SDL2_image reads) held in memory. False with the reason.
    static bool Decode(const std::vector<uint8_t>& bytes, int& width, int& height, std::vector<uint8_t>& rgba,
                       std::string* error);
    // Any SDL surface's pixels in the layout TextureStore::Create takes; frees the surface.
    // False when SDL cannot convert it.
    static bool TakeSurfacePixels(SDL_Surface* surface, int& width, int& height, std::vector<uint8_t>& rgba);
};

}  // namespace engine
