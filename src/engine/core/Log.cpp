/*
 * Sends each line to two independent outputs, a capture list and standard error, both governed by
 * one shared LogState.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
struct LogState {
    bool capture = false;
    bool quiet = false;
    LogLevel minLevel = LogLevel::Info;
    std::vector<LogLine> lines;
};
LogState& State() {
    static LogState state;
    return state;
}
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "[info] ";
        case LogLevel::Warning: return "[warn] ";
        case LogLevel::Error: return "[error] ";
    }
    // Reached only for a value outside the enumerators.
    return "";
}
}  // namespace

void Log::Write(LogLevel level, const std::string& text) {
    LogState& s = State();
    // Capture ignores quiet and minLevel, so silenced lines can still be counted.
    if (s.capture) s.lines.push_back({level, text});
    if (!s.quiet && level >= s.minLevel) std::fprintf(stderr, "%s%s\n", Prefix(level), text.c_str());
}

// Switching capture off keeps the lines already stored.
void Log::SetCapture(bool on) { State().capture = on; }
const std::vector<LogLine>& Log::Captured() { return State().lines; }
void Log::ClearCaptured() { State().lines.clear(); }
void Log::SetQuiet(bool quiet) { State().quiet = quiet; }
void Log::SetMinLevel(LogLevel level) { State().minLevel = level; }

// Counts lines, not occurrences: a line holding the text twice adds one.
int Log::CountContaining(const std::string& text) {
    int n = 0;
    for (const LogLine& line : State().lines)
        if (line.Text.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
