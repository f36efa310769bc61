#pragma once
// The engine's log. Lines go to standard error and to an optional capture that tests read.
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel Level;
    std::string Text;
};

class Log {
public:
    static void Info(const std::string& text) { Write(LogLevel::Info, text); }
    static void Warning(const std::string& text) { Write(LogLevel::Warning, text); }
    static void Error(const std::string& text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, const std::string& text);

    // Lines written since the last ClearCaptured(), kept while capturing is on.
    static void SetCapture(bool on);
    static const std::vector<LogLine>& Captured();
    static void ClearCaptured();
    // Silence standard error (tests that provoke errors on purpose).
    static void SetQuiet(bool quiet);
    // Lowest level printed to standard error (Info by default).
    static void SetMinLevel(LogLevel level);
    // Number of captured lines containing text.
    static int CountContaining(const std::string& text);
};

}  // namespace engine
