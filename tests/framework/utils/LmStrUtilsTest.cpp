#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "framework/utils/LmStrUtils.h"

namespace {

struct TimeCase {
    long Sec;
    LmTimeFormat Format;
    const char* Expected;
};

// Stored as ints: the numbers are fixed, and any other number is the general form.
static_assert(static_cast<int>(LmTimeFormat::MmSs) == 0 && static_cast<int>(LmTimeFormat::HhMmSs) == 1);
const LmTimeFormat General = static_cast<LmTimeFormat>(2);

TEST(LmStrUtils, FormatTime) {
    const TimeCase cases[] = {
        {0, LmTimeFormat::MmSs, "00:00"},
        {59, LmTimeFormat::MmSs, "00:59"},
        {600, LmTimeFormat::MmSs, "10:00"},
        {3600, LmTimeFormat::MmSs, "00:00"},  // whole hours are not shown
        {3725, LmTimeFormat::MmSs, "02:05"},
        {3725, LmTimeFormat::HhMmSs, "01:02:05"},
        {86400 + 3725, LmTimeFormat::HhMmSs, "01:02:05"},  // whole days are not shown
        {359999, LmTimeFormat::HhMmSs, "03:59:59"},
        {-65, LmTimeFormat::MmSs, "01:05"},
        {3725, General, "01:02:05"},
        {90061, General, "1.01:01:01"},
        {-3725, General, "-01:02:05"},
        {-90061, General, "-1.01:01:01"},
        {LONG_MIN, General, "-106751991167300.15:30:08"},
        {LONG_MAX, LmTimeFormat::MmSs, "30:07"},
    };
    for (const TimeCase& c : cases)
        EXPECT_EQ(LmStrUtils::FormatTime(c.Sec, c.Format), c.Expected)
            << c.Sec << " s, format " << static_cast<int>(c.Format);
}

struct NumberCase {
    float Value;
    const char* Expected;
};

TEST(LmStrUtils, FormatNumber) {
    const NumberCase cases[] = {
        {0, "0"},
        {0.49f, "0"},
        {0.5f, "1"},
        {-0.4f, "0"},  // no "-0"
        {-2.5f, "-3"},
        {999, "999"},
        {999.4f, "999"},
        {999.5f, "1000"},  // rounding after the branch: below 1000 stays whole
        {1000, "1K"},
        {1049, "1K"},
        {1050, "1.1K"},
        {1149, "1.1K"},
        {1150, "1.2K"},  // a decimal half rounds up, though 1150 / 1000 in float is below it
        {1250, "1.3K"},
        {12345, "12.3K"},
        {999949, "999.9K"},
        {999999, "1000K"},  // the thousands branch is chosen before the digit is taken
        {1000000, "1M"},
        {1049999, "1M"},
        {1050000, "1.1M"},
        {2500000, "2.5M"},
        {12345678, "12.3M"},
        {2.5e9f, "2500M"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const NumberCase& c : cases) EXPECT_EQ(LmStrUtils::FormatNumber(c.Value), c.Expected) << c.Value;
}

}  // namespace
