#pragma once
// Runs every task on the main thread. Tasks resume at frame boundaries only: the frame
// loop calls RunFrame once per frame, after Update.
//
// Contract:
// - A wait ends on a frame, never on the frame it began in. RunFrame resumes the tasks
//   whose waits ended, in the order the waits ended (by frame; ties in the order they
//   began waiting). A wait that ends or is signalled while RunFrame is resuming tasks is
//   resumed on the next frame.
// - Awaiting a task, a task finishing, and Spawn run at once, inside the current phase.
//   None of them nests a resume in another: every coroutine is resumed from one loop
//   over a stack of runnable handles (see Drain), so a long chain of awaits that finish
//   immediately needs no stack depth, whatever the compiler does with tail calls.
// - A cancelled wait ends at the next RunFrame by throwing OperationCanceled into the
//   waiting task (waits poll their token; nothing runs inside CancelSource::Cancel).
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <unordered_set>
#include <vector>

#include "engine/task/CancelToken.h"
#include "engine/task/TaskFwd.h"

namespace engine {

class TaskScheduler {
public:
    enum class WaitKind : uint8_t {
        NextFrame,  // ends on the first frame after it began
        Delay,      // the per-frame rule of Delay() over Milliseconds
        Condition,  // ends on the first frame after it began on which Condition() is true
        Signal,     // ends when Signal() is called (completion sources, outside callbacks)
    };
    enum class WaitOutcome : uint8_t { Pending, Done, Canceled, Failed };

    struct WaitRequest {
        WaitKind Kind = WaitKind::NextFrame;
        int64_t Milliseconds = 0;
        bool Unscaled = false;
        std::function<bool()> Condition;
        CancelToken Token;
    };

    // One registered wait. A stale id (ended, released, or from before a Reset) is ignored.
    struct WaitId {
        uint32_t Index = UINT32_MAX;
        uint32_t Generation = 0;
    };

    // The log line of an error that ended a fire-and-forget task starts with this.
    static constexpr const char* UnobservedErrorPrefix = "Unobserved task error: ";

    static TaskScheduler& Instance();

    // Frame loop only, once per frame after Update: resumes every task whose wait ended.
    void RunFrame();
    // Destroys every suspended task frame without resuming it and forgets every wait.
    // Never called from inside a task.
    void Reset();
    // Starts a task without awaiting it. It runs at once up to its first suspension, then
    // on its waits. An error ends that task alone and goes to the log as an unobserved
    // task error; OperationCanceled ends it quietly.
    void Spawn(Task<void> task);

    // Fire-and-forget tasks started and not yet finished.
    size_t LiveTaskCount() const { return _roots.size(); }
    // Waits registered and not yet resumed.
    size_t PendingWaitCount() const { return _entries.size() - _freeSlots.size(); }

    // ---- for awaiters and task types (not game code)

    // Registers a wait for handle h, suspended from now on. The awaiter owns the id and
    // must TakeOutcome when resumed, or Release if it is destroyed first.
    WaitId BeginWait(std::coroutine_handle<> h, WaitRequest request);
    // Ends a Signal wait; its task resumes at the next RunFrame (or the one after, when
    // called while RunFrame is resuming tasks).
    void Signal(WaitId id);
    // How the wait ended; frees the id. error receives the exception of a Failed wait.
    WaitOutcome TakeOutcome(WaitId id, std::exception_ptr* error);
    // Forgets a wait whose task frame is being destroyed.
    void Release(WaitId id);
    // Makes h runnable at once: the loop that resumed the current task resumes h when
    // the current task suspends. Handles pushed together run last-pushed first.
    void Push(std::coroutine_handle<> h);
    // Fire-and-forget frames, kept so that Reset can destroy them.
    void AddRoot(void* frame) { _roots.insert(frame); }
    void ForgetRoot(void* frame) { _roots.erase(frame); }

private:
    struct WaitEntry {
        std::coroutine_handle<> Handle;
        std::function<bool()> Condition;
        CancelToken Token;
        std::exception_ptr Error;
        double ElapsedMs = 0;
        int64_t TargetMs = 0;
        int64_t LastFrame = 0;  // last frame whose delta was counted (the begin frame at first)
        int64_t EndFrame = 0;
        uint32_t Generation = 0;
        WaitKind Kind = WaitKind::NextFrame;
        WaitOutcome Outcome = WaitOutcome::Pending;
        bool Unscaled = false;
        bool Live = false;
    };
    struct EndedWait {
        int64_t EndFrame;
        WaitId Id;
    };

    TaskScheduler() = default;
    bool IsLive(WaitId id) const;
    void Free(uint32_t index);
    void CollectEnded(int64_t frame);
    bool Advance(WaitId id, int64_t frame, double scaledMs, double unscaledMs);
    bool PollCondition(WaitId id, int64_t frame);
    void End(WaitEntry& entry, int64_t frame, WaitOutcome outcome);
    void ResumeNow(std::coroutine_handle<> h);
    void Drain(size_t base);

    std::vector<WaitEntry> _entries;
    std::vector<uint32_t> _freeSlots;
    std::vector<WaitId> _order;  // pending waits, in the order they began
    std::vector<EndedWait> _ended;
    std::vector<std::coroutine_handle<>> _runnable;
    std::unordered_set<void*> _roots;
    int _drainDepth = 0;
    bool _inPhase = false;
    bool _resetting = false;
};

// TaskScheduler::Instance().Spawn(task).
void Spawn(Task<void> task);

}  // namespace engine
