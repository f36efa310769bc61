#include "app/runner/RunSession.h"

#include <cmath>
#include <fstream>
#include <ostream>

#include "app/runner/FightEntry.h"
#include "app/runner/ScriptRunner.h"
#include "engine/core/Random.h"

long long FrameLimit(const Options& o, long long withoutLimit) {
    if (o.Frames) return *o.Frames;
    // The slack keeps 1.0 s at exactly 60 frames.
    if (o.Seconds) return static_cast<long long>(std::ceil(*o.Seconds / FixedFrameTime - 1e-6));
    return withoutLimit;
}

int RunSession(ScriptContext& ctx, const Options& options, long long limit, std::ostream& err) {
    engine::Random::Seed(options.Seed.value_or(engine::Random::DefaultSeed));
    if (int code = StartFightEntry(options, err)) return code;
    if (!options.ScriptPath.empty()) {
        std::ifstream script(options.ScriptPath);
        if (!script) {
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
        // A limit longer than the script keeps the game running to it.
        if (!ctx.LimitReached()) ctx.RunFrames(static_cast<int>(limit - ctx.Frames()));
    } else if (options.ScriptPath.empty()) {
        while (!ctx.LimitReached()) ctx.RunFrames(1 << 20);
    }
    return 0;
}
