/*
 * Reports seconds since load and processor seconds used.
 */
#include "engine/platform/ProcessTime.h"

#include <chrono>
#include <ctime>

namespace engine {
namespace {

// A steady clock, so setting the system time does not disturb the figure.
const auto loaded = std::chrono::steady_clock::now();

}  // namespace

double ProcessTime::WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - loaded).count();
}

double ProcessTime::CpuSeconds() {
    timespec t{};
    // A failed query reads as 0.
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t) != 0) return 0;
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace engine
