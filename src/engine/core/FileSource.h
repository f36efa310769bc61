#pragma once
// How the game reads the files it ships (assets, tables, templates, settings files): one
// door for all of them, so that a phone build reads them from its application package
// where the desktop reads a folder. The implementation lives in the SDL backend, over SDL's
// file streams. Main thread or not: it keeps no state.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FileSource {
public:
    // Reads the whole file. False, with the reason in *error when given, for a missing or
    // unreadable file or a directory; out is then left empty.
    static bool Read(const std::string& path, std::vector<uint8_t>& out, std::string* error = nullptr);
    static bool ReadText(const std::string& path, std::string& out, std::string* error = nullptr);
    // A file that Read can open (a directory is none).
    static bool IsFile(const std::string& path);
    // The names of the files directly in `folder`, sorted; empty for a missing folder.
    // SDL's streams cannot list a folder: this one reads the disk, and a package build
    // needs an index of its listed folders instead.
    static std::vector<std::string> ListFiles(const std::string& folder);
    // The folder the running program was started from (the built assets sit beside it);
    // empty when the system does not say.
    static std::string ProgramDirectory();
};

}  // namespace engine
