#include "app/runner/RunSession.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "app/runner/FightEntry.h"
#include "app/runner/RootCanvas.h"
#include "app/runner/ScriptRunner.h"
#include "engine/core/Random.h"

long long FrameLimit(const Options& o, long long withoutLimit) {
    if (o.Frames) return *o.Frames;
    // Counted at the exact rate (the float frame time is a little off it, by ~100 frames
    // in 2^31); the slack keeps 0.1 s at exactly 6 frames.
    if (o.Seconds) return static_cast<long long>(std::ceil(*o.Seconds * FramesPerSecond - 1e-6));
    return withoutLimit;
}

int RunSession(ScriptContext& ctx, const Options& options, long long limit, std::ostream& err) {
    engine::Random::Seed(options.Seed.value_or(engine::Random::DefaultSeed));
    // A normal start boots through the root canvas's boot page; --fight skips the pages.
    if (options.FightTank) {
        if (int code = StartFightEntry(options, err)) return code;
        if (int code = AwaitFightEntry(ctx, err)) return code;
    } else if (!RootCanvas::Open(true)) {
        // As any screen whose template fails: absent, and the run goes on (its template
        // loader has logged why).
        err << "tankgame: the root canvas did not load; nothing is shown\n";
    }
    if (!options.ScriptPath.empty()) {
        // A directory opens as a stream that reads nothing: it would pass for an empty script.
        std::error_code ec;
        std::ifstream script;
        if (!std::filesystem::is_directory(options.ScriptPath, ec)) script.open(options.ScriptPath);
        if (!script.is_open()) {
            err << "cannot read script " << options.ScriptPath << "\n";
            return 2;
        }
        ScriptOutcome outcome = RunScript(script, options.ScriptPath, ctx);
        if (!outcome.Ok) {
            err << outcome.Error << "\n";
            return 2;
        }
    }
    if (limit >= 0) {
        // A limit longer than the script keeps the game running to it, in steps an int
        // can count (--seconds 35791395 and more is past INT_MAX frames).
        while (!ctx.LimitReached() && ctx.Frames() < limit)
            ctx.RunFrames(static_cast<int>(std::min<long long>(limit - ctx.Frames(), INT_MAX)));
    } else if (options.ScriptPath.empty()) {
        while (!ctx.LimitReached()) ctx.RunFrames(1 << 20);
    }
    return 0;
}
