#pragma once
// Keeps a test's expected errors off the console for its lifetime; they are still captured.
#include "engine/core/Log.h"

struct QuietLog {
    QuietLog() { engine::Log::SetQuiet(true); }
    ~QuietLog() { engine::Log::SetQuiet(false); }
};
