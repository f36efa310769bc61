#pragma once
// PLACEHOLDER: replaced by the task subsystem. The frame loop relies only on these two.
namespace engine {
class TaskScheduler {
public:
    static TaskScheduler& Instance() { static TaskScheduler s; return s; }
    // Resumes every task whose wait ended this frame (frame loop, after Update).
    void RunFrame() {}
    // Cancels and frees every pending task (tests).
    void Reset() {}
};
}  // namespace engine
