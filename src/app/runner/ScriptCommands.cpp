/*
 * Keeps the table from command names to handlers and supplies the core commands. A handler
 * receives the parsed line and the context and returns an error text or nothing. Waiting goes
 * through the context's RunFrames, the time scale is written to the engine clock, and a dump looks
 * up a provider in DumpRegistry and prints its state as one JSON line. RegisterCore has to run
 * before a script uses these names.
 */
#include "app/runner/ScriptCommands.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <map>
#include <ostream>

#include <nlohmann/json.hpp>

#include "app/runner/ScriptText.h"
#include "engine/core/DumpRegistry.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Time.h"
#include "engine/platform/ProcessMemory.h"

namespace {

// A function-local static is built on first use, so Register works even when called while other
// globals are still being initialised.
std::map<std::string, ScriptHandler>& Handlers() {
    static std::map<std::string, ScriptHandler> handlers;
    return handlers;
}

std::optional<std::string> Wait(const nlohmann::json& line, ScriptContext& ctx) {
    // When a line holds both fields, "frames" wins and "seconds" is not looked at.
    if (line.contains("frames")) {
        std::optional<long long> frames = engine::JsonRead::Integer(line["frames"], 0, INT_MAX);
        if (!frames) return "\"frames\" must be a whole number from 0 to " + std::to_string(INT_MAX);
        ctx.RunFrames(static_cast<int>(*frames));
        return std::nullopt;
    }
    if (line.contains("seconds")) {
        const auto& s = line["seconds"];
        // Whole frames of unscaled time; the small slack keeps 1.0 s at exactly 60 frames.
        const double frames = s.is_number() ? std::ceil(s.get<double>() / ctx.FrameTime() - 1e-6) : -1;
        // Tested before the cast, because converting a double beyond int's range is undefined.
        // Part frames round up: at 1/60 s per frame, 0.02 s is about 1.2 frames and runs 2, while
        // 0 s runs none.
        if (!s.is_number() || s.get<double>() < 0 || frames > INT_MAX)
            return "\"seconds\" must be a number >= 0 of at most " + std::to_string(INT_MAX) + " frames";
        ctx.RunFrames(static_cast<int>(frames));
        return std::nullopt;
    }
    return "wait needs \"frames\" or \"seconds\"";
}

std::optional<std::string> SetTimeScale(const nlohmann::json& line, ScriptContext&) {
    std::optional<float> value =
        line.contains("value") ? engine::JsonRead::Float(line["value"], 0, FLT_MAX) : std::nullopt;
    if (!value) return "timescale needs a \"value\" >= 0 (a float)";
    // Zero is accepted and pauses physics, since Engine::Step skips contacts at scale 0.
    engine::Time::SetTimeScale(*value);
    return std::nullopt;
}

nlohmann::json DumpTime() {
    return {{"frame", engine::Time::FrameCount()},
            {"time", engine::Time::TimeSinceStart()},
            {"unscaledTime", engine::Time::UnscaledTimeSinceStart()},
            {"timeScale", engine::Time::TimeScale()}};
}

// For soak runs that watch memory across many fights in one process.
nlohmann::json DumpMemory() {
    engine::ProcessMemory::Figures m = engine::ProcessMemory::Read();
    return {{"rssKb", m.ResidentKb}, {"peakRssKb", m.PeakResidentKb}};
}

std::optional<std::string> Dump(const nlohmann::json& line, ScriptContext& ctx) {
    if (!line.contains("what") || !line["what"].is_string()) return "dump needs \"what\"";
    std::string what = line["what"].get<std::string>();
    const auto* provider = engine::DumpRegistry::Find(what);
    if (!provider) return "nothing to dump under '" + ScriptText::Excerpt(what, 60) + "'";
    // The ordered type keeps "dump" as the first key of the line; the provider's own keys follow
    // in the sorted order of plain json. A state that is not an object goes under "value" instead.
    nlohmann::ordered_json out;
    out["dump"] = what;
    nlohmann::json state = (*provider)();
    if (state.is_object()) {
        for (auto& [key, value] : state.items()) out[key] = value;
    } else {
        out["value"] = state;
    }
    // Text read from a damaged save may be invalid UTF-8: shown replaced, it must not end the run.
    ctx.Out() << out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << std::endl;
    return std::nullopt;
}

}  // namespace

// Registering a name again replaces its handler.
void ScriptCommands::Register(const std::string& name, ScriptHandler handler) { Handlers()[name] = std::move(handler); }

// The pointer leads into the map's own node, which later insertions do not move; registering the
// same name again changes the handler it points to.
const ScriptHandler* ScriptCommands::Find(const std::string& name) {
    auto it = Handlers().find(name);
    return it == Handlers().end() ? nullptr : &it->second;
}

void ScriptCommands::RegisterCore() {
    Register("wait", Wait);
    Register("timescale", SetTimeScale);
    Register("dump", Dump);
    engine::DumpRegistry::Register("time", DumpTime);
    engine::DumpRegistry::Register("memory", DumpMemory);
}
