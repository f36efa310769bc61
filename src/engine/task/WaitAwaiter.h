#pragma once
// The awaiter behind NextFrame, Delay and WaitUntil: registers one wait with the
// scheduler while its task is suspended. It lives in the awaiting frame, so destroying
// that frame (Reset) releases the wait.
#include <coroutine>
#include <exception>
#include <utility>

#include "engine/task/TaskScheduler.h"

namespace engine {

class WaitAwaiter {
public:
    explicit WaitAwaiter(TaskScheduler::WaitRequest request) : _request(std::move(request)) {}
    WaitAwaiter(WaitAwaiter&& other) noexcept;
    WaitAwaiter(const WaitAwaiter&) = delete;
    WaitAwaiter& operator=(const WaitAwaiter&) = delete;
    WaitAwaiter& operator=(WaitAwaiter&&) = delete;
    ~WaitAwaiter();

    // True (no suspension) when the token is already cancelled or a condition already holds.
    bool await_ready();
    void await_suspend(std::coroutine_handle<> h);
    // Throws OperationCanceled for a cancelled wait, or the error of a failed condition.
    void await_resume();

private:
    TaskScheduler::WaitRequest _request;
    TaskScheduler::WaitId _id;
    std::exception_ptr _readyError;
    bool _registered = false;
    bool _readyCanceled = false;
};

}  // namespace engine
