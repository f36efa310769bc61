/*
 * Gives a test its own directory path and helpers to build file paths in it, read and write whole
 * files as raw bytes, and list names by prefix. The read and write helpers are static and take
 * full paths, so pass them the result of File().
 */
#pragma once
// A fresh temporary directory for one test, removed with everything in it afterwards.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/TempDir.h"

class SettingsTestDir {
public:
    const std::string& Path() const { return _path; }
    std::string File(const std::string& name) const { return (std::filesystem::path(_path) / name).string(); }

    static std::string ReadBytes(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void WriteBytes(const std::string& file, const std::string& bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    // Files in the directory whose names start with prefix.
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(_path)) {
            std::string name = entry.path().filename().string();
            // Searching from position 0 only makes this a starts-with test; an empty prefix
            // matches every entry.
            if (name.rfind(prefix, 0) == 0) names.push_back(name);
        }
        return names;
    }

private:
    // Must stay declared before _path: members initialise in declaration order, and _path reads
    // _dir.Root().
    TempDir _dir{"tankgame-test-"};
    std::string _path = _dir.Root().string();
};
