#pragma once
// What a run does in either mode: seed the random source, play the optional script, then
// keep running frames up to the run's limit (or, with neither script nor limit, until the
// context says stop: the window closing).
#include <iosfwd>

#include "app/runner/Options.h"
#include "app/runner/ScriptCommands.h"

constexpr int FramesPerSecond = 60;
constexpr float FixedFrameTime = 1.0f / FramesPerSecond;

// Frames the run may last: --frames, else --seconds in whole frames, else
// `withoutLimit` (-1 for none).
long long FrameLimit(const Options& options, long long withoutLimit);

// Returns 0, or 2 when the script cannot be read or stops on a bad line (the reason goes
// to err).
int RunSession(ScriptContext& ctx, const Options& options, long long limit, std::ostream& err);
