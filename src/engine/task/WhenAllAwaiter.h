#pragma once
// Starts a set of tasks together and resumes the awaiting task when the last one has
// finished. Errors wait for the others too; then the first failing task, in the order
// given, rethrows its error. Use through WhenAll().
#include <coroutine>
#include <type_traits>
#include <vector>

#include "engine/task/Task.h"

namespace engine {

template <typename T>
class WhenAllAwaiter {
public:
    explicit WhenAllAwaiter(std::vector<Task<T>> tasks) : _tasks(std::move(tasks)) {}
    WhenAllAwaiter(const WhenAllAwaiter&) = delete;
    WhenAllAwaiter& operator=(const WhenAllAwaiter&) = delete;

    bool await_ready() const noexcept { return _tasks.empty(); }

    void await_suspend(std::coroutine_handle<> parent) {
        _join.Remaining = _tasks.size();
        _join.Parent = parent;
        // Runnable handles pop last-pushed first: push in reverse so they start in order.
        for (auto it = _tasks.rbegin(); it != _tasks.rend(); ++it) {
            it->GetHandle().promise().SetJoin(&_join);
            TaskScheduler::Instance().Push(it->GetHandle());
        }
    }

    auto await_resume() {
        for (const Task<T>& task : _tasks) task.GetHandle().promise().RethrowIfFailed();
        if constexpr (std::is_void_v<T>) {
            return;
        } else {
            std::vector<T> results;
            results.reserve(_tasks.size());
            for (const Task<T>& task : _tasks) results.push_back(task.GetHandle().promise().TakeResult());
            return results;
        }
    }

private:
    std::vector<Task<T>> _tasks;
    TaskPromiseBase::Join _join;
};

}  // namespace engine
