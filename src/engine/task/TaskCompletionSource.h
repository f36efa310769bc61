#pragma once
// The generic "resume me when this fires" hook: code that finishes work through a
// callback (asset loads, SDK replies) completes the source, and every task awaiting
// Wait() resumes at the next task phase (the one after, if completed while tasks run).
// Copies share one state, so a copy can go into the callback. The first completion wins.
//
//     TaskCompletionSource<int> done;
//     StartSomething([done]() mutable { done.SetResult(42); });
//     int value = co_await done.Wait();
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/task/CancelToken.h"
#include "engine/task/OperationCanceled.h"
#include "engine/task/TaskScheduler.h"

namespace engine {

template <typename T = void>
class TaskCompletionSource {
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    struct State {
        std::optional<Stored> Value;
        std::exception_ptr Error;
        std::vector<TaskScheduler::WaitId> Waiters;
        bool Completed() const { return Value.has_value() || Error != nullptr; }
    };

public:
    class Awaiter {
    public:
        Awaiter(std::shared_ptr<State> state, CancelToken token)
            : _state(std::move(state)), _token(std::move(token)) {}
        Awaiter(const Awaiter&) = delete;
        Awaiter& operator=(const Awaiter&) = delete;
        ~Awaiter() {
            if (_registered) TaskScheduler::Instance().Release(_id);
        }

        bool await_ready() const { return _state->Completed() || _token.IsCancellationRequested(); }
        void await_suspend(std::coroutine_handle<> h) {
            TaskScheduler::WaitRequest request;
            request.Kind = TaskScheduler::WaitKind::Signal;
            request.Token = _token;
            _id = TaskScheduler::Instance().BeginWait(h, std::move(request));
            _registered = true;
            _state->Waiters.push_back(_id);
        }
        // A copy of the value: several tasks may await one source.
        T await_resume() {
            if (_registered) {
                _registered = false;
                if (TaskScheduler::Instance().TakeOutcome(_id, nullptr) == TaskScheduler::WaitOutcome::Canceled)
                    throw OperationCanceled();
            } else if (!_state->Completed()) {
                throw OperationCanceled();
            }
            if (_state->Error) std::rethrow_exception(_state->Error);
            if constexpr (!std::is_void_v<T>) return *_state->Value;
        }

    private:
        std::shared_ptr<State> _state;
        CancelToken _token;
        TaskScheduler::WaitId _id;
        bool _registered = false;
    };

    TaskCompletionSource() : _state(std::make_shared<State>()) {}

    bool IsCompleted() const { return _state->Completed(); }

    // False when the source was already completed.
    template <typename U = Stored>
        requires(!std::is_void_v<T>)
    bool SetResult(U&& value) {
        if (IsCompleted()) return false;
        _state->Value.emplace(std::forward<U>(value));
        WakeWaiters();
        return true;
    }
    bool SetResult()
        requires std::is_void_v<T>
    {
        if (IsCompleted()) return false;
        _state->Value.emplace();
        WakeWaiters();
        return true;
    }
    // The waiters rethrow error.
    bool SetException(std::exception_ptr error) {
        if (IsCompleted() || !error) return false;
        _state->Error = std::move(error);
        WakeWaiters();
        return true;
    }
    bool SetCanceled() { return SetException(std::make_exception_ptr(OperationCanceled())); }

    // co_await source.Wait(): the value, at once if already completed. A cancelled token
    // ends the wait with OperationCanceled.
    Awaiter Wait(CancelToken token = {}) const { return Awaiter(_state, std::move(token)); }

private:
    void WakeWaiters() {
        std::vector<TaskScheduler::WaitId> waiters = std::move(_state->Waiters);
        _state->Waiters.clear();
        for (TaskScheduler::WaitId id : waiters) TaskScheduler::Instance().Signal(id);
    }

    std::shared_ptr<State> _state;
};

}  // namespace engine
