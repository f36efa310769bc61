#pragma once
// The automation vocabulary: one JSON object per script line, dispatched on its "cmd".
// Subsystems add their commands with Register at start; the runner knows none itself.
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

// What a command may do to the run it belongs to.
class ScriptContext {
public:
    virtual ~ScriptContext() = default;
    // Runs n frames of the game (fewer when the run's frame limit is reached first).
    virtual void RunFrames(int n) = 0;
    // Frame time of this run in seconds (1/60 unless a test chose another).
    virtual float FrameTime() const = 0;
    // Where dumps and other machine-readable output go (standard output).
    virtual std::ostream& Out() = 0;
    // Whether the run's frame limit was reached (or the window closed).
    virtual bool LimitReached() const = 0;
    // Frames run so far.
    virtual long long Frames() const = 0;
};

// Returns an error text to stop the run with exit code 2, or nothing on success.
using ScriptHandler = std::function<std::optional<std::string>(const nlohmann::json& line, ScriptContext& ctx)>;

class ScriptCommands {
public:
    static void Register(const std::string& name, ScriptHandler handler);
    static const ScriptHandler* Find(const std::string& name);
    // wait, timescale and dump.
    static void RegisterCore();
};
