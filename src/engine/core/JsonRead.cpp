/*
 * Reads a JSON number only when it lies within the caller's inclusive bounds, handling unsigned
 * and signed storage separately.
 */
#include "engine/core/JsonRead.h"

#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace engine {

std::optional<long long> JsonRead::Integer(const nlohmann::json& value, long long min, long long max) {
    if (value.is_number_unsigned()) {
        // Above INT64_MAX an unsigned number would wrap to a negative one as a long long.
        uint64_t v = value.get<uint64_t>();
        // A negative max is tested first: cast to uint64_t, -1 would become 2^64 - 1 and let every
        // value through.
        if (max < 0 || v > static_cast<uint64_t>(max)) return std::nullopt;
        long long s = static_cast<long long>(v);
        return s < min ? std::nullopt : std::optional<long long>(s);
    }
    if (!value.is_number_integer()) return std::nullopt;
    long long v = value.get<long long>();
    if (v < min || v > max) return std::nullopt;
    return v;
}

std::optional<float> JsonRead::Float(const nlohmann::json& value, float min, float max) {
    if (!value.is_number()) return std::nullopt;
    double v = value.get<double>();
    // Bounds are compared as doubles before narrowing, so 1e308 is refused against any finite max.
    if (!std::isfinite(v) || v < static_cast<double>(min) || v > static_cast<double>(max)) return std::nullopt;
    return static_cast<float>(v);
}

}  // namespace engine
