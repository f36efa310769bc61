#pragma once
// The read side of a cancellation source. Cheap to copy; a default token is never cancelled.
// Waits poll their token once per task phase, so a cancel takes effect at the next phase.
#include <memory>

namespace engine {

class CancelToken {
public:
    // Shared by a source and its tokens.
    struct State {
        bool Canceled = false;
    };

    CancelToken() = default;

    bool IsCancellationRequested() const { return _state && _state->Canceled; }
    // False for a default token, which no source can cancel.
    bool CanBeCanceled() const { return _state != nullptr; }
    // Throws OperationCanceled when cancelled (for long synchronous loops inside a task).
    void ThrowIfCancellationRequested() const;
    // Whether both tokens come from the same source.
    bool SameSource(const CancelToken& other) const { return _state == other._state; }

private:
    friend class CancelSource;
    explicit CancelToken(std::shared_ptr<const State> state) : _state(std::move(state)) {}

    std::shared_ptr<const State> _state;
};

}  // namespace engine
