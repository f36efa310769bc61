/*
 * Turns encoded image bytes into a store texture in three steps: SDL2_image decodes them to a
 * surface, TextureStore extracts its size and pixels, and Create makes the named texture. A step
 * that fails reports through error, when given, and the returned Texture stays empty.
 */
#include "engine/assets/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/render/TextureStore.h"

namespace engine {

ImageDecoder::Result ImageDecoder::Decode(const std::vector<uint8_t>& bytes, const std::string& textureName,
                                          std::string* error) {
    Result out;
    if (bytes.empty()) {
        if (error) *error = "the image file is empty";
        return out;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes IMG_Load_RW close rw whether or not the load succeeds.
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        if (error) *error = std::string("not a readable image (") + IMG_GetError() + ")";
        return out;
    }
    std::vector<uint8_t> pixels;
    if (!TextureStore::TakeSurfacePixels(loaded, out.Width, out.Height, pixels)) {
        if (error) *error = std::string("cannot convert the image (") + SDL_GetError() + ")";
        return out;
    }
    out.Texture = TextureStore::Instance().Create(out.Width, out.Height, std::move(pixels), textureName);
    if (!out.Texture && error) *error = "the image has no pixels";
    return out;
}

}  // namespace engine
