#pragma once
// Where the game keeps its saves when no `--save DIR` names a folder: SDL's preference
// folder for the game (the application's own storage on a phone; $XDG_DATA_HOME/tankgame,
// else ~/.local/share/tankgame, on a Linux desktop).
//
// Saves from builds that chose the desktop folder themselves stay found. When the
// preference folder holds no settings store and that earlier folder does, the earlier
// folder's files are copied over (the originals stay where they are) and the game goes on
// in the preference folder; when they cannot all be copied, the game keeps using the
// earlier folder and tries again at the next start. The store file is copied last and
// appears whole or not at all, so a copy cut short never hides the earlier save.
#include <string>

namespace engine {

class SaveFolder {
public:
    static constexpr const char* StoreFile = "settings.db";

    // The folder to use: Choose(PreferenceDirectory(), EarlierDirectory()).
    static std::string Default();
    // The folder to use given both candidates (either may be empty: unknown); empty when
    // neither is known.
    static std::string Choose(const std::string& preference, const std::string& earlier);

    // ---- provided by the backend
    // The preference folder, created; empty (with the reason in *error) when the system
    // gives none.
    static std::string PreferenceDirectory(std::string* error = nullptr);
    // The folder the desktop build used before it asked SDL: $XDG_DATA_HOME/tankgame when
    // that is an absolute path, else $HOME/.local/share/tankgame; empty when no home is
    // known or the platform never had one.
    static std::string EarlierDirectory();

private:
    // Copies every file of `from` that `to` lacks (the store file last); false, with the
    // reason, when one could not be copied.
    static bool CopySaves(const std::string& from, const std::string& to, std::string& error);
};

}  // namespace engine
