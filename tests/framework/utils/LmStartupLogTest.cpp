/*
 * Follows a startup moment from its report to the log line written for it. Reports are made
 * between frames, the engine is stepped, and the captured log is searched for the result.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/utils/LmStartupLog.h"

namespace {

// Counts lines, not occurrences: a line holding the text twice still adds one.
int LinesWith(const std::string& text) {
    int n = 0;
    for (const engine::LogLine& line : engine::Log::Captured()) n += line.Text.find(text) != std::string::npos;
    return n;
}

// Once per process and moment, in the frame after the moment's first, naming that frame.
TEST(LmStartupLogTest, AMomentIsLoggedOnceAfterItsFrameEnds) {
    engine::Log::SetCapture(true);
    engine::Log::ClearCaptured();
    engine::Engine::Step(1.0f / 60);
    // Read before reporting, because the line must name this frame and not the later one in which
    // it is written.
    const long long frame = engine::Time::FrameCount();
    LmStartupLog::ReportOnce("test moment");
    LmStartupLog::ReportOnce("test moment");
    EXPECT_EQ(LinesWith("test moment"), 0) << "logged before its frame ended";
    engine::Engine::Step(1.0f / 60);
    engine::Engine::Step(1.0f / 60);
    ASSERT_EQ(LinesWith("boot: test moment (frame " + std::to_string(frame) + ") after "), 1);
    EXPECT_EQ(LinesWith(" s (processor "), 1);
    // The repeat comes frames after the line was written and must still add nothing, while a new
    // moment reported beside it gets its own line.
    LmStartupLog::ReportOnce("test moment");
    LmStartupLog::ReportOnce("other moment");
    engine::Engine::Step(1.0f / 60);
    engine::Engine::Step(1.0f / 60);
    EXPECT_EQ(LinesWith("test moment"), 1);
    EXPECT_EQ(LinesWith("boot: other moment"), 1);
    engine::Log::SetCapture(false);
}

}  // namespace
