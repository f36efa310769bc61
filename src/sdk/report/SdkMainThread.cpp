/*
 * Carries work from other threads to the main thread through a list guarded by a mutex. Start
 * records the calling thread and schedules Drain as a repeating timer; Post runs work in place on
 * that thread and queues it from elsewhere. Until Start is called no thread counts as the main
 * one, so Post queues everything.
 */
#include "sdk/report/SdkMainThread.h"

#include <mutex>
#include <optional>
#include <vector>

#include "engine/core/TestReset.h"
#include "framework/events/LmTimerExt.h"

namespace {

struct Queue {
    std::mutex Lock;
    std::vector<std::function<void()>> Work;
    std::optional<std::thread::id> Main;
};

Queue& TheQueue() {
    static Queue* queue = [] {
        auto* q = new Queue;
        engine::TestReset::Register([q] {
            std::lock_guard<std::mutex> hold(q->Lock);
            q->Work.clear();
            q->Main.reset();
        });
        return q;
    }();
    return *queue;
}

int PumpKey = 0;  // the pump timer's owner: only its address matters

}  // namespace

void SdkMainThread::Start() {
    Queue& q = TheQueue();
    {
        std::lock_guard<std::mutex> hold(q.Lock);
        q.Main = std::this_thread::get_id();
    }
    // Every frame, whatever the time scale (an unscaled interval of 0).
    LmTimerCallback pump = LmTimerCallback::Keyed(&PumpKey, [] { Drain(); });
    if (!LmTimerExt::IsScheduled(&PumpKey, pump)) LmTimerExt::Schedule(&PumpKey, pump, 0.0f, -1, 0.0f, true);
}

bool SdkMainThread::IsMainThread() {
    Queue& q = TheQueue();
    std::lock_guard<std::mutex> hold(q.Lock);
    return q.Main && *q.Main == std::this_thread::get_id();
}

void SdkMainThread::Post(std::function<void()> work) {
    if (IsMainThread()) {
        work();
        return;
    }
    Queue& q = TheQueue();
    std::lock_guard<std::mutex> hold(q.Lock);
    q.Work.push_back(std::move(work));
}

void SdkMainThread::Drain() {
    Queue& q = TheQueue();
    std::vector<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> hold(q.Lock);
        // Taken out under the lock but run without it: work that calls Post locks the same
        // non-recursive mutex and would otherwise deadlock. Work queued by other threads meanwhile
        // waits for the next drain.
        work.swap(q.Work);
    }
    for (auto& w : work) w();
}
