#include "engine/task/TaskScheduler.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/task/DetachedTask.h"
#include "engine/task/Task.h"

namespace engine {
namespace {
// Frame deltas are floats: n frames of 1/n s can sum to a hair under 1 s (at 25 or 50
// frames per second even in double). A delay counts as reached within one microsecond,
// far below any frame time, so rounding never costs a whole extra frame.
constexpr double reachToleranceMs = 1e-3;
}  // namespace

TaskScheduler& TaskScheduler::Instance() {
    static TaskScheduler scheduler;
    return scheduler;
}

// ---- waits

TaskScheduler::WaitId TaskScheduler::BeginWait(std::coroutine_handle<> h, WaitRequest request) {
    uint32_t index;
    if (!_freeSlots.empty()) {
        index = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(_entries.size());
        _entries.emplace_back();
    }
    WaitEntry& e = _entries[index];
    e.Handle = h;
    e.Condition = std::move(request.Condition);
    e.Token = std::move(request.Token);
    e.Error = nullptr;
    e.ElapsedMs = 0;
    e.TargetMs = request.Milliseconds;
    e.LastFrame = Time::FrameCount();
    e.EndFrame = 0;
    e.Kind = request.Kind;
    e.Outcome = WaitOutcome::Pending;
    e.Unscaled = request.Unscaled;
    e.Live = true;
    WaitId id{index, e.Generation};
    _order.push_back(id);
    return id;
}

bool TaskScheduler::IsLive(WaitId id) const {
    return id.Index < _entries.size() && _entries[id.Index].Live &&
           _entries[id.Index].Generation == id.Generation;
}

void TaskScheduler::Free(uint32_t index) {
    WaitEntry& e = _entries[index];
    e.Live = false;
    ++e.Generation;
    e.Handle = {};
    e.Condition = nullptr;
    e.Token = {};
    e.Error = nullptr;
    _freeSlots.push_back(index);
}

void TaskScheduler::Signal(WaitId id) {
    if (!IsLive(id)) return;
    WaitEntry& e = _entries[id.Index];
    if (e.Kind != WaitKind::Signal || e.Outcome != WaitOutcome::Pending) return;
    End(e, Time::FrameCount(), WaitOutcome::Done);
}

TaskScheduler::WaitOutcome TaskScheduler::TakeOutcome(WaitId id, std::exception_ptr* error) {
    if (!IsLive(id)) return WaitOutcome::Canceled;
    WaitEntry& e = _entries[id.Index];
    WaitOutcome outcome = e.Outcome;
    if (error) *error = e.Error;
    Free(id.Index);
    return outcome;
}

void TaskScheduler::Release(WaitId id) {
    if (IsLive(id)) Free(id.Index);
}

void TaskScheduler::End(WaitEntry& entry, int64_t frame, WaitOutcome outcome) {
    entry.Outcome = outcome;
    entry.EndFrame = frame;
}

// ---- the task phase

void TaskScheduler::RunFrame() {
    if (_inPhase || _drainDepth > 0) {
        Log::Error("TaskScheduler::RunFrame called from inside a task; ignored");
        return;
    }
    _inPhase = true;
    CollectEnded(Time::FrameCount());
    // _ended is not touched while tasks run: what ends meanwhile stays in _order.
    for (const EndedWait& ended : _ended) {
        if (!IsLive(ended.Id)) continue;  // its frame was destroyed by an earlier task
        ResumeNow(_entries[ended.Id.Index].Handle);
    }
    _ended.clear();
    _inPhase = false;
}

void TaskScheduler::CollectEnded(int64_t frame) {
    _ended.clear();
    const double scaledMs = static_cast<double>(Time::DeltaTime()) * 1000.0;
    const double unscaledMs = static_cast<double>(Time::UnscaledDeltaTime()) * 1000.0;
    const size_t count = _order.size();
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        WaitId id = _order[i];
        if (!IsLive(id)) continue;
        if (Advance(id, frame, scaledMs, unscaledMs))
            _ended.push_back({_entries[id.Index].EndFrame, id});
        else
            _order[kept++] = id;
    }
    // A condition may begin waits of its own: they were appended after `count`.
    _order.erase(_order.begin() + static_cast<std::ptrdiff_t>(kept),
                 _order.begin() + static_cast<std::ptrdiff_t>(count));
    // Signals from an earlier frame come first; otherwise the walk's begin order stands.
    std::stable_sort(_ended.begin(), _ended.end(),
                     [](const EndedWait& a, const EndedWait& b) { return a.EndFrame < b.EndFrame; });
}

// Counts this frame for one wait; true when the wait has ended.
bool TaskScheduler::Advance(WaitId id, int64_t frame, double scaledMs, double unscaledMs) {
    WaitEntry& e = _entries[id.Index];
    if (e.Outcome != WaitOutcome::Pending) return true;  // signalled
    if (e.Token.IsCancellationRequested()) {
        End(e, frame, WaitOutcome::Canceled);
        return true;
    }
    if (e.LastFrame >= frame) return false;  // began this frame (or counted already)
    e.LastFrame = frame;
    switch (e.Kind) {
        case WaitKind::NextFrame:
            End(e, frame, WaitOutcome::Done);
            return true;
        case WaitKind::Delay:
            e.ElapsedMs += e.Unscaled ? unscaledMs : scaledMs;
            if (e.ElapsedMs + reachToleranceMs < static_cast<double>(e.TargetMs)) return false;
            End(e, frame, WaitOutcome::Done);
            return true;
        case WaitKind::Condition:
            return PollCondition(id, frame);
        case WaitKind::Signal:
            return false;
    }
    return false;
}

bool TaskScheduler::PollCondition(WaitId id, int64_t frame) {
    // The condition may begin or end waits (and so move _entries): call a local copy and
    // look the entry up again afterwards.
    std::function<bool()> condition = _entries[id.Index].Condition;
    bool met = false;
    std::exception_ptr error;
    try {
        met = !condition || condition();
    } catch (...) {
        error = std::current_exception();
    }
    if (!IsLive(id)) return false;
    WaitEntry& e = _entries[id.Index];
    if (error) {
        e.Error = error;
        End(e, frame, WaitOutcome::Failed);
        return true;
    }
    if (met) End(e, frame, WaitOutcome::Done);
    return met;
}

// ---- running coroutines

void TaskScheduler::Push(std::coroutine_handle<> h) { _runnable.push_back(h); }

void TaskScheduler::ResumeNow(std::coroutine_handle<> h) {
    const size_t base = _runnable.size();
    _runnable.push_back(h);
    Drain(base);
}

// The one place coroutines are resumed. A task that awaits another pushes the child and
// suspends; a finishing task pushes its awaiter. Either way control returns here before
// the next resume, so the native stack stays flat. Only a nested Spawn nests a Drain.
void TaskScheduler::Drain(size_t base) {
    ++_drainDepth;
    while (_runnable.size() > base) {
        std::coroutine_handle<> h = _runnable.back();
        _runnable.pop_back();
        h.resume();  // task promises keep their exceptions: resume does not throw
    }
    --_drainDepth;
}

void TaskScheduler::Spawn(Task<void> task) {
    if (!task || _resetting) return;
    DetachedTask root = DetachedTask::Run(std::move(task));
    ResumeNow(root.Handle());
}

void TaskScheduler::Reset() {
    if (_drainDepth > 0 || _inPhase)
        throw std::logic_error("TaskScheduler::Reset called from inside a task");
    _resetting = true;
    // Destroying a root destroys the tasks it awaits, whose awaiters release their waits.
    // A destructor might still start a task: Spawn drops it while resetting.
    while (!_roots.empty()) {
        std::unordered_set<void*> roots = std::move(_roots);
        _roots.clear();
        for (void* frame : roots) std::coroutine_handle<>::from_address(frame).destroy();
    }
    _freeSlots.clear();
    for (uint32_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].Live)
            Free(i);
        else
            _freeSlots.push_back(i);
    }
    _order.clear();
    _ended.clear();
    _runnable.clear();
    _resetting = false;
}

void Spawn(Task<void> task) { TaskScheduler::Instance().Spawn(std::move(task)); }

}  // namespace engine
