#pragma once
// The root frame of a fire-and-forget task (see TaskScheduler::Spawn). It awaits the task,
// reports an error that nobody else can observe, and frees itself when done; until then
// the scheduler holds it so that Reset can destroy it.
#include <coroutine>

#include "engine/task/Task.h"

namespace engine {

class DetachedTask {
public:
    class promise_type {
    public:
        DetachedTask get_return_object() noexcept;
        std::suspend_always initial_suspend() const noexcept { return {}; }
        std::suspend_never final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept;
        ~promise_type();
    };

    // Wraps task in a suspended root; the caller resumes Handle() once.
    static DetachedTask Run(Task<void> task);
    std::coroutine_handle<> Handle() const { return _handle; }

private:
    explicit DetachedTask(std::coroutine_handle<> h) : _handle(h) {}
    std::coroutine_handle<> _handle;
};

}  // namespace engine
