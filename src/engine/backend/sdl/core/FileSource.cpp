/*
 * Reads whole files, tests whether a path can be opened as a file and lists folders. Opening goes
 * through SDL's streams, which on a phone also reach into the app's package, while the directory
 * check and the listing use std::filesystem and see just the disk.
 */
#include "engine/core/FileSource.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

// SDL's stream over a directory opens (fopen allows it) and reads nothing, so a path that
// is on disk is checked first; one that is not may still be inside a package.
bool IsDirectoryOnDisk(const std::string& path) {
    std::error_code ec;
    // With an error code the call returns false for a missing path instead of throwing, so a
    // packaged file goes on to SDL.
    return std::filesystem::is_directory(path, ec);
}

bool Fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return false;
}

}  // namespace

bool FileSource::Read(const std::string& path, std::vector<uint8_t>& out, std::string* error) {
    out.clear();
    if (path.empty()) return Fail(error, "no file named");
    if (IsDirectoryOnDisk(path)) return Fail(error, "a directory, not a file");
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return Fail(error, std::string("cannot open it (") + SDL_GetError() + ")");
    Sint64 size = SDL_RWsize(rw);
    // The size is just a hint for reserving, as SDL reports a negative one when it is unknown; the
    // loop reads until nothing more comes.
    if (size > 0) out.reserve(static_cast<size_t>(size));
    uint8_t chunk[64 * 1024];
    while (true) {
        size_t got = SDL_RWread(rw, chunk, 1, sizeof chunk);
        if (got == 0) break;
        out.insert(out.end(), chunk, chunk + got);
    }
    SDL_RWclose(rw);
    // A read of 0 can mean the end or an error, and the announced size tells them apart: 600 of
    // 1000 bytes is a failure, and the partial data is discarded.
    if (size > 0 && out.size() < static_cast<size_t>(size)) {
        out.clear();
        return Fail(error, "cannot read it whole");
    }
    return true;
}

bool FileSource::ReadText(const std::string& path, std::string& out, std::string* error) {
    std::vector<uint8_t> bytes;
    if (!Read(path, bytes, error)) {
        out.clear();
        return false;
    }
    out.assign(bytes.begin(), bytes.end());
    return true;
}

bool FileSource::IsFile(const std::string& path) {
    if (path.empty() || IsDirectoryOnDisk(path)) return false;
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
}

std::vector<std::string> FileSource::ListFiles(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) return names;
    for (const auto& entry : it) {
        // A separate code per entry, so one that cannot be examined is skipped and the listing
        // goes on.
        std::error_code fileEc;
        if (entry.is_regular_file(fileEc)) names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

std::string FileSource::ProgramDirectory() {
    std::string base;
    // SDL allocates this string, so it is copied and freed; null leaves the result empty.
    if (char* dir = SDL_GetBasePath()) {
        base = dir;
        SDL_free(dir);
    }
    return base;
}

}  // namespace engine
