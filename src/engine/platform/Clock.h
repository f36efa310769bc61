#pragma once
// Wall-clock time: UTC Unix seconds and the device's local date. Game rules that run on real
// time (energy recovery, the daily ad cap) read it here, so tests can stand in a fake clock,
// including one that the player has set backwards. A test reset goes back to the real clock.
#include <cstdint>
#include <string>

namespace engine {

class Clock {
public:
    // Current UTC time in whole Unix seconds (the fake time while one is set).
    static int64_t UnixSeconds();
    // Current local date as "yyyyMMdd" (of the fake time and offset while one is set).
    static std::string LocalDate();

    // Stops the clock at unixSeconds; the local date is taken utcOffsetSeconds east of UTC.
    static void SetFake(int64_t unixSeconds, int utcOffsetSeconds = 0);
    // Moves the fake clock by seconds; negative moves it back. Does nothing without a fake.
    static void AdvanceFake(int64_t seconds);
    static void ClearFake();
    static bool IsFake();

    // "yyyyMMdd" of the instant unixSeconds seen utcOffsetSeconds east of UTC.
    static std::string FormatDate(int64_t unixSeconds, int utcOffsetSeconds);
};

}  // namespace engine
