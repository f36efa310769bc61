#pragma once
// An asset read as plain bytes (data tables and other files the game decodes itself).
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct RawAsset {
    std::string Name;  // the file name without directory and extension ("tbweapon")
    std::vector<uint8_t> Bytes;
};

}  // namespace engine
