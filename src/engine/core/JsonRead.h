#pragma once
// Range-checked reads of numbers from outside JSON (script lines, command arguments): a
// value is taken whole or not at all. An integer past the range is refused rather than
// cut down to one that fits (4294967297 never reads as 1, 2^64 - 1 never as -1), and a
// float past a float's range is refused rather than converted (which is undefined).
#include <optional>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class JsonRead {
public:
    // The integer if `value` is a JSON integer within [min, max]; nothing otherwise
    // (floats such as 2.0 included).
    static std::optional<long long> Integer(const nlohmann::json& value, long long min, long long max);
    // The number (integer or float) if it is finite and within [min, max] once a float.
    static std::optional<float> Float(const nlohmann::json& value, float min, float max);
};

}  // namespace engine
