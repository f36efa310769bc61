/*
 * Encodes a surface as PNG into a growing byte vector through a custom SDL_RWops, then puts the
 * finished bytes on disk with stdio. The Write overload for raw pixels wraps them in a surface and
 * calls the one for surfaces, which runs Encode and then WriteFile. The target is not opened until
 * encoding has succeeded. An empty optional means success at each stage.
 */
#include "engine/backend/sdl/offscreen/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace engine {
namespace {

// An SDL stream that appends to a byte vector (the encoder may seek back, so it does).
struct MemoryStream {
    std::vector<uint8_t> Bytes;
    size_t At = 0;
};

MemoryStream& StreamOf(SDL_RWops* rw) { return *static_cast<MemoryStream*>(rw->hidden.unknown.data1); }

Sint64 StreamSize(SDL_RWops* rw) { return static_cast<Sint64>(StreamOf(rw).Bytes.size()); }

// A position past the end is accepted; the next write grows the vector to reach it, and resize
// fills the gap with zeros.
Sint64 StreamSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    MemoryStream& s = StreamOf(rw);
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? static_cast<Sint64>(s.At) : StreamSize(rw);
    Sint64 to = base + offset;
    if (to < 0) return SDL_SetError("seek before the start");
    s.At = static_cast<size_t>(to);
    return to;
}

size_t StreamRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t StreamWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    MemoryStream& s = StreamOf(rw);
    size_t n = size * count;
    // Grows only when the write passes the end. After a seek back to 8 in a 100-byte stream,
    // writing 4 bytes replaces bytes 8 to 11 and the size stays 100.
    if (s.At + n > s.Bytes.size()) s.Bytes.resize(s.At + n);
    std::memcpy(s.Bytes.data() + s.At, data, n);
    s.At += n;
    return count;
}

int StreamClose(SDL_RWops* rw) {
    // Frees the SDL handle alone; the MemoryStream belongs to Encode's caller, which reads it
    // afterwards.
    SDL_FreeRW(rw);
    return 0;
}

std::optional<std::string> Encode(SDL_Surface* surface, MemoryStream& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return std::string("cannot encode the picture: ") + SDL_GetError();
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = StreamSize;
    rw->seek = StreamSeek;
    rw->read = StreamRead;
    rw->write = StreamWrite;
    rw->close = StreamClose;
    if (IMG_SavePNG_RW(surface, rw, 1) != 0) return std::string("cannot encode the picture: ") + IMG_GetError();
    return std::nullopt;
}

// A file of ours cut short is taken away; anything else at the path (a device) is not.
void RemoveIfRegular(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
}

std::optional<std::string> WriteFile(const std::vector<uint8_t>& bytes, const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return "cannot write " + path + ": " + std::strerror(errno);
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Saved at once, because fflush and fclose may change errno. The "&& ok" tests below keep the
    // first failure's code, while both calls still run.
    int error = ok ? 0 : errno;
    if (std::fflush(file) != 0 && ok) ok = false, error = errno;
    if (std::fclose(file) != 0 && ok) ok = false, error = errno;
    if (ok) return std::nullopt;
    RemoveIfRegular(path);
    return "cannot write " + path + ": " + std::strerror(error ? error : EIO);
}

}  // namespace

std::optional<std::string> PngFile::Write(SDL_Surface* surface, const std::string& path) {
    MemoryStream png;
    if (auto error = Encode(surface, png)) return "cannot write " + path + ": " + *error;
    return WriteFile(png.Bytes, path);
}

std::optional<std::string> PngFile::Write(const TextureData& pixels, const std::string& path) {
    // The surface borrows the pixel memory without copying, so it is freed here while pixels is
    // still alive.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels.Rgba.data()), pixels.Width,
                                                              pixels.Height, 32, pixels.Width * 4,
                                                              SDL_PIXELFORMAT_ABGR8888);
    if (!surface) return std::string("cannot wrap the pixels: ") + SDL_GetError();
    std::optional<std::string> error = Write(surface, path);
    SDL_FreeSurface(surface);
    return error;
}

}  // namespace engine
