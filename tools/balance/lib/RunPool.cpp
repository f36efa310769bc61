/*
 * Starts child processes without a shell and keeps up to a given number of them running, starting
 * the next as soon as one is reaped. Jobs are tracked by pid through pointers into the caller's
 * vector, so that vector must not be resized during the call. Exit codes are written back into the
 * jobs, which keep their places whatever order they end in.
 */
#include "balance/lib/RunPool.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <map>

extern char** environ;

namespace balance {

namespace {

// The child's pid, or -1 when it could not be started.
pid_t Start(const Job& job) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, job.OutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, job.ErrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    for (const std::string& a : job.Argv) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    // argv[0] is used as a path, with no search through PATH. The error comes back as the return
    // value, not in errno.
    const int error = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    return error == 0 ? pid : -1;
}

}  // namespace

void RunAll(std::vector<Job>& jobs, int parallel, const std::function<void(const Job&, int done)>& onDone) {
    // With no slot at all, the loop below would never start a job and never end.
    if (parallel < 1) parallel = 1;
    std::map<pid_t, Job*> running;
    size_t next = 0;
    int done = 0;
    auto finish = [&](Job& job) {
        ++done;
        if (onDone) onDone(job, done);
    };
    while (next < jobs.size() || !running.empty()) {
        while (next < jobs.size() && static_cast<int>(running.size()) < parallel) {
            Job& job = jobs[next++];
            const pid_t pid = Start(job);
            if (pid < 0) {
                job.ExitCode = -1;
                finish(job);
            } else {
                running[pid] = &job;
            }
        }
        // Empty here means that the last jobs all failed to start, so there is no child to wait
        // for.
        if (running.empty()) continue;
        int status = 0;
        const pid_t pid = waitpid(-1, &status, 0);
        if (pid < 0 && errno == EINTR) continue;
        if (pid < 0) break;
        auto it = running.find(pid);
        // Waiting for -1 reaps any child of the process, including one that was not started here.
        if (it == running.end()) continue;
        Job& job = *it->second;
        running.erase(it);
        // A child killed by signal 9 gets 137, as a shell would report it.
        job.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
        finish(job);
    }
}

}  // namespace balance
