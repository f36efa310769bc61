#pragma once
// The headless mode: no window, no audio device, fixed frames back to back, input from
// an optional script.
#include <iosfwd>

#include "app/runner/Options.h"

// Returns the process exit code: 0 on success, 2 for a bad script.
int RunHeadless(const Options& options, std::ostream& out, std::ostream& err);
