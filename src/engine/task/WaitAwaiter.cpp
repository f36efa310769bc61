/*
 * Decides whether a wait can end without suspending, and otherwise trades the request for a
 * scheduler id. The _registered flag marks that the id is still owed back: await_resume redeems
 * it, or the destructor releases it.
 */
#include "engine/task/WaitAwaiter.h"

#include <utility>

#include "engine/task/OperationCanceled.h"

namespace engine {

// Clearing the flag in the source leaves one owner of the id, so the moved-from destructor
// releases nothing.
WaitAwaiter::WaitAwaiter(WaitAwaiter&& other) noexcept
    : _request(std::move(other._request)),
      _id(other._id),
      _readyError(std::move(other._readyError)),
      _registered(std::exchange(other._registered, false)),
      _readyCanceled(other._readyCanceled) {}

WaitAwaiter::~WaitAwaiter() {
    if (_registered) TaskScheduler::Instance().Release(_id);
}

bool WaitAwaiter::await_ready() {
    if (_request.Token.IsCancellationRequested()) {
        _readyCanceled = true;
        return true;
    }
    // An empty condition suspends too; the scheduler counts it as met at its first poll, on a
    // later frame.
    if (_request.Kind != TaskScheduler::WaitKind::Condition || !_request.Condition) return false;
    try {
        return _request.Condition();
    } catch (...) {
        _readyError = std::current_exception();
        return true;
    }
}

void WaitAwaiter::await_suspend(std::coroutine_handle<> h) {
    _id = TaskScheduler::Instance().BeginWait(h, std::move(_request));
    _registered = true;
}

void WaitAwaiter::await_resume() {
    if (!_registered) {
        if (_readyCanceled) throw OperationCanceled();
        if (_readyError) std::rethrow_exception(_readyError);
        return;
    }
    _registered = false;
    std::exception_ptr error;
    switch (TaskScheduler::Instance().TakeOutcome(_id, &error)) {
        case TaskScheduler::WaitOutcome::Canceled: throw OperationCanceled();
        case TaskScheduler::WaitOutcome::Failed: std::rethrow_exception(error);
        default: return;
    }
}

}  // namespace engine
