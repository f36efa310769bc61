#include "engine/assets/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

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
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        if (error) *error = std::string("not a readable image (") + IMG_GetError() + ")";
        return out;
    }
    // ABGR8888 is R, G, B, A in memory order on little- and big-endian alike.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        if (error) *error = std::string("cannot convert the image (") + SDL_GetError() + ")";
        return out;
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(pixels.data() + static_cast<size_t>(y) * rgba->w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    out.Width = rgba->w;
    out.Height = rgba->h;
    SDL_FreeSurface(rgba);
    out.Texture = TextureStore::Instance().Create(out.Width, out.Height, std::move(pixels), textureName);
    if (!out.Texture && error) *error = "the image has no pixels";
    return out;
}

}  // namespace engine
