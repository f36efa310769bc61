#pragma once
// The loader handed to Tables: data file name (without extension, e.g. "tbweapon") to
// the file's bytes, or nothing when there is no such file.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace cfgs {

using CfgLoader = std::function<std::optional<std::vector<uint8_t>>(const std::string& name)>;

}  // namespace cfgs
