#include "engine/task/DetachedTask.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/task/OperationCanceled.h"
#include "engine/task/TaskScheduler.h"

namespace engine {
namespace {
void ReportUnobserved(const char* what) {
    Log::Error(std::string(TaskScheduler::UnobservedErrorPrefix) + what);
}
}  // namespace

DetachedTask DetachedTask::promise_type::get_return_object() noexcept {
    auto h = std::coroutine_handle<promise_type>::from_promise(*this);
    TaskScheduler::Instance().AddRoot(h.address());
    return DetachedTask(h);
}

void DetachedTask::promise_type::unhandled_exception() noexcept {
    // Only reachable if reporting itself threw; nothing is left to tell.
}

DetachedTask::promise_type::~promise_type() {
    TaskScheduler::Instance().ForgetRoot(std::coroutine_handle<promise_type>::from_promise(*this).address());
}

DetachedTask DetachedTask::Run(Task<void> task) {
    try {
        co_await std::move(task);
    } catch (const OperationCanceled&) {
        // Cancelling is how tasks are stopped, not a failure.
    } catch (const std::exception& e) {
        ReportUnobserved(e.what());
    } catch (...) {
        ReportUnobserved("unknown exception");
    }
}

}  // namespace engine
