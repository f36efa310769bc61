#pragma once
// What every Task<T> promise shares: who is resumed when the task finishes, and the
// error it finished with. Tasks start suspended (they run when awaited or spawned) and
// stay suspended at the end, so their owner reads the result and frees the frame.
#include <coroutine>
#include <cstddef>
#include <exception>

namespace engine {

class TaskPromiseBase {
public:
    // The tasks of one WhenAll share a join; the last to finish resumes the parent.
    struct Join {
        size_t Remaining = 0;
        std::coroutine_handle<> Parent;
    };

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <typename Promise>
        void await_suspend(std::coroutine_handle<Promise> h) const noexcept {
            h.promise().OnFinished();
        }
        void await_resume() const noexcept {}
    };

    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { _error = std::current_exception(); }

    void SetContinuation(std::coroutine_handle<> awaiting) { _continuation = awaiting; }
    void SetJoin(Join* join) { _join = join; }
    void RethrowIfFailed() const {
        if (_error) std::rethrow_exception(_error);
    }
    // Queues whoever waits for this task (never resumes it from here).
    void OnFinished() noexcept;

private:
    std::coroutine_handle<> _continuation;
    Join* _join = nullptr;
    std::exception_ptr _error;
};

}  // namespace engine
