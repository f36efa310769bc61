#pragma once
// The windowed mode: a real window (engine::SdlWindow) driven by real time, with the
// same script vocabulary as headless. When no window can be opened (no display) the run
// falls back to headless with a message, so the game still runs.
#include <iosfwd>

#include "app/runner/Options.h"

// Returns the process exit code: 0 on success, 2 for a bad script.
int RunWindowed(const Options& options, std::ostream& out, std::ostream& err);

// Registers the render vocabulary: the script commands "screenshot" and "testpattern"
// and the render component classes.
void RegisterRenderCommands();
