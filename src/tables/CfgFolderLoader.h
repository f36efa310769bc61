#pragma once
// A loader over a folder of data files: name -> folder / (name + ".bytes").
// The built game keeps its data files in <build>/assets/cfg/ with this extension.
#include <filesystem>
#include <string_view>

#include "tables/CfgLoader.h"

namespace cfgs {

class CfgFolderLoader {
public:
    static constexpr std::string_view Extension = ".bytes";

    // A missing or unreadable file gives nothing.
    static CfgLoader For(std::filesystem::path folder);
    static std::filesystem::path PathOf(const std::filesystem::path& folder, std::string_view name);
};

}  // namespace cfgs
