#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "engine/platform/SaveFolder.h"

namespace engine {

std::string SaveFolder::PreferenceDirectory(std::string* error) {
#if defined(__linux__) && !defined(__ANDROID__)
    // SDL takes any XDG_DATA_HOME as it stands (an empty one even names the root folder);
    // the base-directory rules ignore one that is not absolute, and so does the game.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] != '/') {
        if (error) *error = "XDG_DATA_HOME is not an absolute path";
        return "";
    }
#endif
    // No organisation folder: on a Linux desktop this is the very folder the game has
    // always used, so nothing needs to move there.
    char* path = SDL_GetPrefPath("", "tankgame");
    if (!path) {
        if (error) *error = SDL_GetError();
        return "";
    }
    std::string dir = path;
    SDL_free(path);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

std::string SaveFolder::EarlierDirectory() {
#if defined(__ANDROID__) || defined(_WIN32)
    return "";  // the desktop folder below only ever existed on Linux
#else
    namespace fs = std::filesystem;
    // XDG base directories: a relative value is invalid and is ignored.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/') return (fs::path(dataHome) / "tankgame").string();
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return (fs::path(home) / ".local" / "share" / "tankgame").string();
    return "";
#endif
}

}  // namespace engine
