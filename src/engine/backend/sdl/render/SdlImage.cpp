/*
 * Turns encoded image bytes into tightly packed RGBA rows. Decode reads them through SDL2_image
 * and gives the surface to TakeSurfacePixels, which converts, copies and frees it. Width, height
 * and pixels are written only once the conversion has succeeded.
 */
#include "engine/backend/sdl/render/SdlImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {

bool SdlImage::Decode(const std::vector<uint8_t>& bytes, int& width, int& height, std::vector<uint8_t>& rgba,
                      std::string* error) {
    if (bytes.empty()) {
        if (error) *error = "the image file is empty";
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL2_image close the stream, also when decoding fails.
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        if (error) *error = std::string("not a readable image (") + IMG_GetError() + ")";
        return false;
    }
    if (!TakeSurfacePixels(loaded, width, height, rgba)) {
        if (error) *error = std::string("cannot convert the image (") + SDL_GetError() + ")";
        return false;
    }
    return true;
}

bool SdlImage::TakeSurfacePixels(SDL_Surface* surface, int& width, int& height, std::vector<uint8_t>& rgba) {
    // ABGR8888 is R, G, B, A in memory order on little- and big-endian alike.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    // Freed before the result is checked, so the caller must not free it on either outcome.
    SDL_FreeSurface(surface);
    if (!converted) return false;
    width = converted->w;
    height = converted->h;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    rgba.resize(rowBytes * height);
    SDL_LockSurface(converted);
    // Copied row by row because SDL may pad them: pitch can exceed the width * 4 bytes stored
    // here.
    for (int y = 0; y < height; ++y)
        std::memcpy(rgba.data() + y * rowBytes,
                    static_cast<const uint8_t*>(converted->pixels) + static_cast<size_t>(y) * converted->pitch, rowBytes);
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return true;
}

}  // namespace engine
