#pragma once
// Forward declaration of the task type, so the scheduler and the task can name each other.
namespace engine {
template <typename T = void>
class Task;
}  // namespace engine
