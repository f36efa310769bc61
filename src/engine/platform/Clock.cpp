/*
 * Answers what time and local date it is, from the system or from a fake held in one optional.
 * While the fake is set, both questions are answered from it alone, so the machine's time zone
 * plays no part. The fake stands still until AdvanceFake moves it.
 */
#include "engine/platform/Clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>

#include "engine/core/TestReset.h"

namespace engine {
namespace {

struct FakeTime {
    int64_t UnixSeconds = 0;
    int UtcOffsetSeconds = 0;
};

std::optional<FakeTime>& Fake() {
    static std::optional<FakeTime> fake;
    return fake;
}

[[maybe_unused]] const bool clockResetRegistered = [] {
    TestReset::Register([] { Clock::ClearFake(); });
    return true;
}();

}  // namespace

int64_t Clock::UnixSeconds() {
    if (Fake()) return Fake()->UnixSeconds;
    using namespace std::chrono;
    // Floor, not truncation, so an instant before 1970 also rounds to the earlier second.
    return floor<seconds>(system_clock::now()).time_since_epoch().count();
}

std::string Clock::LocalDate() {
    if (Fake()) return FormatDate(Fake()->UnixSeconds, Fake()->UtcOffsetSeconds);
    // The same clock as UnixSeconds: std::time reads a coarser one that can lag it by a second.
    auto now = static_cast<std::time_t>(UnixSeconds());
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y%m%d", &local);
    return text;
}

void Clock::SetFake(int64_t unixSeconds, int utcOffsetSeconds) { Fake() = FakeTime{unixSeconds, utcOffsetSeconds}; }

void Clock::AdvanceFake(int64_t seconds) {
    if (Fake()) Fake()->UnixSeconds += seconds;
}

void Clock::ClearFake() { Fake().reset(); }

bool Clock::IsFake() { return Fake().has_value(); }

std::string Clock::FormatDate(int64_t unixSeconds, int utcOffsetSeconds) {
    using namespace std::chrono;
    // Shifting by the offset first lets UTC day arithmetic give the local day: 82800 (23:00) with
    // offset 7200 becomes 90000, so the result is 19700102.
    sys_seconds instant{seconds{unixSeconds + utcOffsetSeconds}};
    // Floor keeps negative instants on the right day: -1 gives 19691231.
    year_month_day date{floor<days>(instant)};
    char text[24];
    std::snprintf(text, sizeof text, "%04d%02u%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

}  // namespace engine
