/*
 * Logs how long the process took to reach a named moment: ReportOnce drops repeats and spawns a
 * task that takes the readings one frame later.
 */
#include "framework/utils/LmStartupLog.h"

#include <cstdio>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/ProcessTime.h"
#include "engine/task/Awaitables.h"
#include "engine/task/Task.h"
#include "engine/task/TaskScheduler.h"

namespace {

// The string is taken by value because the task outlives the caller's argument across the wait.
engine::Task<void> ReportAfterFrame(std::string moment) {
    co_await engine::NextFrame();
    char line[160];
    // The wait moved the count on by one, so a count of 11 reports frame 10.
    std::snprintf(line, sizeof line, "boot: %s (frame %lld) after %.3f s (processor %.3f s)", moment.c_str(),
                  static_cast<long long>(engine::Time::FrameCount() - 1), engine::ProcessTime::WallSeconds(),
                  engine::ProcessTime::CpuSeconds());
    engine::Log::Info(line);
}

}  // namespace

void LmStartupLog::ReportOnce(const std::string& moment) {
    // Once per process, not per test: the figure is the process's start.
    static std::set<std::string>* reported = new std::set<std::string>;
    // insert gives true in second only for a moment not yet in the set.
    if (reported->insert(moment).second) engine::Spawn(ReportAfterFrame(moment));
}
