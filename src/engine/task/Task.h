#pragma once
// An awaitable coroutine that runs on the main thread. A task starts when it is awaited
// (co_await) or spawned (Spawn), not when it is called; an error inside it is rethrown to
// its awaiter. Await each task once. Resuming happens only through the TaskScheduler.
//
// Toolchain rules for writing tasks (g++ 12): no reference parameters, no capturing
// coroutine lambdas, no reference to a temporary kept across a co_await, and a capturing
// lambda passed to an awaitable goes into a named local first, never inline in co_await.
#include <coroutine>
#include <stdexcept>
#include <utility>

#include "engine/task/TaskFwd.h"
#include "engine/task/TaskPromise.h"
#include "engine/task/TaskScheduler.h"

namespace engine {

template <typename T>
class [[nodiscard]] Task {
public:
    using promise_type = TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    class Awaiter {
    public:
        explicit Awaiter(Handle h) : _handle(h) {}
        bool await_ready() const noexcept { return !_handle || _handle.done(); }
        void await_suspend(std::coroutine_handle<> awaiting) const {
            _handle.promise().SetContinuation(awaiting);
            TaskScheduler::Instance().Push(_handle);
        }
        T await_resume() const {
            if (!_handle) throw std::logic_error("awaited an empty task");
            return _handle.promise().TakeResult();
        }

    private:
        Handle _handle;
    };

    Task() = default;
    explicit Task(Handle h) : _handle(h) {}
    Task(Task&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Destroy(); }

    explicit operator bool() const { return static_cast<bool>(_handle); }
    bool IsDone() const { return _handle && _handle.done(); }
    // For awaitables that start tasks themselves (WhenAll). The task keeps the frame.
    Handle GetHandle() const { return _handle; }

    Awaiter operator co_await() const noexcept { return Awaiter(_handle); }

private:
    void Destroy() {
        if (_handle) std::exchange(_handle, {}).destroy();
    }

    Handle _handle;
};

template <typename T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}

inline Task<void> TaskPromise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}

}  // namespace engine
