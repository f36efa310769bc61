/*
 * Moves pixels between Canvas and SDL surfaces so that SDL2_image can save and load PNGs. Both
 * directions use RGBA32, whose bytes lie in R, G, B, A order in memory on every platform. Read
 * gives its loaded surface to FromSurface, which frees it on success and failure alike.
 */
#include "PngFile.h"

#include <stdexcept>

#include <SDL.h>
#include <SDL_image.h>

namespace sprites {

void PngFile::Write(const std::string& path, const Canvas& image) {
    Canvas copy = image;  // SDL wants a mutable buffer
    // The surface borrows the pixels of copy, so copy must outlive it; SDL_FreeSurface leaves that
    // buffer alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(copy.Pixels().data(), copy.Width(), copy.Height(), 32,
                                                        copy.Width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) throw std::runtime_error(path + ": " + SDL_GetError());
    int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) throw std::runtime_error(path + ": cannot write the PNG: " + IMG_GetError());
}

Canvas PngFile::Read(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) throw std::runtime_error(path + ": " + IMG_GetError());
    std::optional<Canvas> out = FromSurface(loaded);
    if (!out) throw std::runtime_error(path + ": " + SDL_GetError());
    return std::move(*out);
}

std::optional<Canvas> PngFile::FromSurface(SDL_Surface* surface) {
    SDL_Surface* s = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!s) return std::nullopt;
    Canvas out(s->w, s->h);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        // SDL may pad rows, so they are stepped by pitch in bytes, not by w * 4.
        const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) out.Pixels()[y * s->w + x] = {row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]};
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return out;
}

}  // namespace sprites
