/*
 * Hands control from a finished task to its waiter: the join's parent at count zero, otherwise the
 * continuation.
 */
#include "engine/task/TaskPromiseBase.h"

#include "engine/task/TaskScheduler.h"

namespace engine {

void TaskPromiseBase::OnFinished() noexcept {
    TaskScheduler& scheduler = TaskScheduler::Instance();
    if (_join) {
        if (--_join->Remaining == 0) scheduler.Push(_join->Parent);
    } else if (_continuation) {
        scheduler.Push(_continuation);
    }
}

}  // namespace engine
