/*
 * Turns a set cancellation flag into an exception; default tokens never throw.
 */
#include "engine/task/CancelToken.h"

#include "engine/task/OperationCanceled.h"

namespace engine {

void CancelToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceled();
}

}  // namespace engine
