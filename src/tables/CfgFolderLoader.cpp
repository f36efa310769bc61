#include "tables/CfgFolderLoader.h"

#include <fstream>
#include <iterator>

namespace cfgs {

std::filesystem::path CfgFolderLoader::PathOf(const std::filesystem::path& folder, std::string_view name) {
    return folder / (std::string(name) + std::string(Extension));
}

CfgLoader CfgFolderLoader::For(std::filesystem::path folder) {
    return [folder = std::move(folder)](const std::string& name) -> std::optional<std::vector<uint8_t>> {
        std::ifstream in(PathOf(folder, name), std::ios::binary);
        if (!in) return std::nullopt;
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) return std::nullopt;
        return bytes;
    };
}

}  // namespace cfgs
