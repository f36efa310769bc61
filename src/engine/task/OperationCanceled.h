#pragma once
// Thrown at an await whose cancellation token was cancelled. It unwinds the task like any
// error, but a fire-and-forget start swallows it quietly: cancelling is not a failure.
#include <exception>

namespace engine {

class OperationCanceled : public std::exception {
public:
    const char* what() const noexcept override { return "operation canceled"; }
};

}  // namespace engine
