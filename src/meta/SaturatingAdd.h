#pragma once
// Totals kept in saves are 32-bit: a sum past either end stays at that end instead of
// wrapping into a nonsense (negative) total.
#include <cstdint>
#include <limits>

inline int32_t SaturatingAdd(int64_t a, int64_t b) {
    const int64_t sum = a + b;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}
