#pragma once
// Runs an automation script line by line against a ScriptContext.
#include <iosfwd>
#include <string>

#include "app/runner/ScriptCommands.h"

struct ScriptOutcome {
    bool Ok = true;
    std::string Error;  // "FILE:LINE: reason" when not Ok
};

// Blank lines are skipped. A line that is not a JSON object with a string "cmd", or
// names an unknown command, or fails, stops the run. Stops early when the context's
// frame limit is reached.
ScriptOutcome RunScript(std::istream& in, const std::string& sourceName, ScriptContext& ctx);
