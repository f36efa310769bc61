#pragma once
// The promise of Task<T>: the base plus the returned value (none for Task<void>).
#include <concepts>
#include <coroutine>
#include <optional>
#include <utility>

#include "engine/task/TaskFwd.h"
#include "engine/task/TaskPromiseBase.h"

namespace engine {

template <typename T>
class TaskPromise : public TaskPromiseBase {
public:
    Task<T> get_return_object() noexcept;
    template <typename U>
        requires std::convertible_to<U&&, T>
    void return_value(U&& value) {
        _value.emplace(std::forward<U>(value));
    }
    // Rethrows the task's error, else moves the value out (a task is awaited once).
    T TakeResult() {
        RethrowIfFailed();
        return std::move(*_value);
    }

private:
    std::optional<T> _value;
};

template <>
class TaskPromise<void> : public TaskPromiseBase {
public:
    Task<void> get_return_object() noexcept;
    void return_void() noexcept {}
    void TakeResult() { RethrowIfFailed(); }
};

}  // namespace engine
