#pragma once
// A fresh directory under the system's temporary folder, removed with everything in it
// when the object goes. Root() is empty when the directory could not be made.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

class TempDir {
public:
    // prefix names the directory; six random characters follow it.
    explicit TempDir(const std::string& prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data())) _root = buffer.data();
    }
    ~TempDir() {
        std::error_code ec;
        if (!_root.empty()) std::filesystem::remove_all(_root, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Root() const { return _root; }

private:
    std::filesystem::path _root;
};
