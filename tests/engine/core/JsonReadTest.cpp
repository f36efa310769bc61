/*
 * Checks that JSON numbers are either returned exactly within the caller's range or refused with
 * an empty optional, never wrapped, rounded or converted from another type.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>

#include <nlohmann/json.hpp>

#include "engine/core/JsonRead.h"

using engine::JsonRead;

TEST(JsonRead, IntegersAreTakenWholeOrNotAtAll) {
    struct Case {
        const char* Json;
        long long Min, Max;
        std::optional<long long> Expected;
    };
    // Both bounds are inclusive. The range must be checked on the full value: 4294967297 is 2^32 +
    // 1, which cut to 32 bits would be 1 and pass. 2.0 is refused because it is written as a
    // floating-point number.
    const Case cases[] = {
        {"7", 0, 10, 7},
        {"0", 0, 10, 0},
        {"10", 0, 10, 10},
        {"11", 0, 10, std::nullopt},
        {"-1", 0, 10, std::nullopt},
        {"4294967297", 0, INT_MAX, std::nullopt},              // not 1
        {"-4294967295", INT_MIN, INT_MAX, std::nullopt},       // not 1
        {"18446744073709551615", LLONG_MIN, LLONG_MAX, std::nullopt},  // not -1
        {"9223372036854775807", 0, LLONG_MAX, LLONG_MAX},
        {"-9223372036854775808", LLONG_MIN, 0, LLONG_MIN},
        {"5", -10, -1, std::nullopt},                           // unsigned against a negative range
        {"2.0", 0, 10, std::nullopt},
        {"\"3\"", 0, 10, std::nullopt},
        {"true", 0, 10, std::nullopt},
        {"null", 0, 10, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JsonRead::Integer(nlohmann::json::parse(c.Json), c.Min, c.Max), c.Expected) << c.Json;
}

TEST(JsonRead, FloatsMustBeFiniteFloatsInRange) {
    struct Case {
        const char* Json;
        std::optional<float> Expected;
    };
    // FLT_MAX is about 3.4028e38, so 3.4e38 fits and 3.5e38 does not, though both are valid
    // doubles. An integer such as 3 is accepted here.
    const Case cases[] = {
        {"0.5", 0.5f}, {"3", 3.0f}, {"-2", std::nullopt}, {"1e300", std::nullopt},
        {"3.4e38", 3.4e38f}, {"3.5e38", std::nullopt}, {"\"1\"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JsonRead::Float(nlohmann::json::parse(c.Json), 0, FLT_MAX), c.Expected) << c.Json;
}
