#pragma once
// Runs programs side by side, at most `jobs` at once, each with its standard output and
// error sent to files. Started from an argument vector (no shell), so no path or name
// reaches a command line as text.
#include <functional>
#include <string>
#include <vector>

namespace balance {

struct Job {
    std::vector<std::string> Argv;
    std::string OutFile;
    std::string ErrFile;
    int ExitCode = -1;  // after Run: the exit status, or 128 + signal, or -1 if never started
};

// Blocks until every job has ended; onDone is called (on this thread) as each ends.
void RunAll(std::vector<Job>& jobs, int parallel, const std::function<void(const Job&, int done)>& onDone = {});

}  // namespace balance
