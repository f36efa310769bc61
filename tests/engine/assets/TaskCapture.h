#pragma once
// Runs a task fire-and-forget and keeps its result and the frame it finished in, so a
// test can step frames and look.
#include <cstdint>
#include <optional>

#include "engine/core/Time.h"
#include "engine/task/Task.h"
#include "engine/task/TaskScheduler.h"

namespace testassets {

template <class T>
struct Captured {
    std::optional<T> Value;
    int64_t Frame = -1;
};

template <class T>
engine::Task<void> CaptureInto(engine::Task<T> task, Captured<T>* out) {
    T value = co_await task;
    out->Value = std::move(value);
    out->Frame = engine::Time::FrameCount();
}

// The result lives in *out; out must outlive the task (keep it in the test's scope).
template <class T>
void Capture(engine::Task<T> task, Captured<T>* out) {
    engine::Spawn(CaptureInto<T>(std::move(task), out));
}

}  // namespace testassets
