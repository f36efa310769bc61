#pragma once
// All-of: a task that runs every given task at once and finishes when all have finished
// (see WhenAllAwaiter for errors). An empty list finishes at once.
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/task/Task.h"
#include "engine/task/WhenAllAwaiter.h"

namespace engine {

inline Task<void> WhenAll(std::vector<Task<void>> tasks) {
    for (const Task<void>& task : tasks)
        if (!task || task.IsDone()) throw std::invalid_argument("WhenAll: a task is empty or already done");
    co_await WhenAllAwaiter<void>(std::move(tasks));
}

// The values in the order of the tasks.
template <typename T>
    requires(!std::is_void_v<T>)
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    for (const Task<T>& task : tasks)
        if (!task || task.IsDone()) throw std::invalid_argument("WhenAll: a task is empty or already done");
    co_return co_await WhenAllAwaiter<T>(std::move(tasks));
}

template <typename... Rest>
    requires(std::is_same_v<Rest, Task<void>> && ...)
Task<void> WhenAll(Task<void> first, Rest... rest) {
    std::vector<Task<void>> tasks;
    tasks.reserve(1 + sizeof...(rest));
    tasks.push_back(std::move(first));
    (tasks.push_back(std::move(rest)), ...);
    return WhenAll(std::move(tasks));
}

}  // namespace engine
