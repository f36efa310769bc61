/*
 * Turns a folder into a CfgLoader that reads one file per call, when called.
 */
#include "tables/CfgFolderLoader.h"

#include "engine/core/FileSource.h"

namespace cfgs {

std::filesystem::path CfgFolderLoader::PathOf(const std::filesystem::path& folder, std::string_view name) {
    // Name tbweapon in folder cfg gives cfg/tbweapon.bytes.
    return folder / (std::string(name) + std::string(Extension));
}

CfgLoader CfgFolderLoader::For(std::filesystem::path folder) {
    // The closure owns its path, so the loader can outlive the argument of For.
    return [folder = std::move(folder)](const std::string& name) -> std::optional<std::vector<uint8_t>> {
        std::vector<uint8_t> bytes;
        if (!engine::FileSource::Read(PathOf(folder, name).string(), bytes)) return std::nullopt;
        return bytes;
    };
}

}  // namespace cfgs
