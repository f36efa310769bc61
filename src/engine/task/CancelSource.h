#pragma once
// Owns a cancellation flag and hands out tokens that observe it. Cancelling is one-way
// and idempotent; copies of a source share the same flag.
#include <memory>

#include "engine/task/CancelToken.h"

namespace engine {

class CancelSource {
public:
    CancelSource() : _state(std::make_shared<CancelToken::State>()) {}

    void Cancel() { _state->Canceled = true; }
    bool IsCancellationRequested() const { return _state->Canceled; }
    CancelToken Token() const { return CancelToken(_state); }

private:
    std::shared_ptr<CancelToken::State> _state;
};

}  // namespace engine
