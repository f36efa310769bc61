#include "engine/platform/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "engine/Engine.h"

using engine::Clock;

namespace {

TEST(ClockTest, FormatDateGivesTheCalendarDayAtTheOffset) {
    struct Case {
        int64_t UnixSeconds;
        int Offset;
        const char* Expected;
    };
    const Case cases[] = {
        {0, 0, "19700101"},
        {-1, 0, "19691231"},
        {1709164800, 0, "20240229"},               // leap day, 00:00 UTC
        {1709164800 - 1, 8 * 3600, "20240229"},    // 23:59:59 UTC the day before, already the 29th in UTC+8
        {1709164800, -5 * 3600, "20240228"},       // still the 28th in UTC-5
        {1735689599, 0, "20241231"},
        {1735689600, 0, "20250101"},
        {4102444800, 0, "21000101"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.UnixSeconds);
        EXPECT_EQ(Clock::FormatDate(c.UnixSeconds, c.Offset), c.Expected);
    }
}

TEST(ClockTest, TheRealClockIsUtcAndItsDateIsTheLocalOne) {
    ASSERT_FALSE(Clock::IsFake());
    // Bracketed by the system clock itself: std::time can lag it across a second boundary.
    auto wall = [] {
        using namespace std::chrono;
        return static_cast<std::time_t>(floor<seconds>(system_clock::now()).time_since_epoch().count());
    };
    std::time_t before = wall();
    int64_t now = Clock::UnixSeconds();
    std::string date = Clock::LocalDate();
    std::time_t after = wall();
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
    std::tm local{};
    localtime_r(&after, &local);
    // Checked against the time zone's own offset; a second either side of midnight may differ.
    int offset = static_cast<int>(local.tm_gmtoff);
    if (Clock::FormatDate(after, offset) == Clock::FormatDate(before, offset)) {
        EXPECT_EQ(date, Clock::FormatDate(after, offset));
    }
}

// The energy and daily-ad rules must cope with a player who sets the device clock back.
TEST(ClockTest, AFakeClockStandsStillMovesBothWaysAndEndsWithTheReset) {
    Clock::SetFake(1700000000, 8 * 3600);  // 2023-11-15 06:13:20 in UTC+8
    EXPECT_TRUE(Clock::IsFake());
    EXPECT_EQ(Clock::UnixSeconds(), 1700000000);
    EXPECT_EQ(Clock::UnixSeconds(), 1700000000);
    EXPECT_EQ(Clock::LocalDate(), "20231115");
    Clock::AdvanceFake(18 * 3600);  // past local midnight
    EXPECT_EQ(Clock::UnixSeconds(), 1700000000 + 18 * 3600);
    EXPECT_EQ(Clock::LocalDate(), "20231116");
    Clock::AdvanceFake(-3 * 24 * 3600);  // set back three days
    EXPECT_EQ(Clock::UnixSeconds(), 1700000000 - 54 * 3600);
    EXPECT_EQ(Clock::LocalDate(), "20231113");
    engine::Engine::ResetForTests();
    EXPECT_FALSE(Clock::IsFake());
    EXPECT_GT(Clock::UnixSeconds(), 1700000000);
    Clock::AdvanceFake(5);  // no fake: nothing to move
    EXPECT_FALSE(Clock::IsFake());
}

}  // namespace
