#pragma once
// Where SDK callbacks that arrive on another thread are brought back to the game's main
// thread. Start() (on the main thread) records that thread and starts a per-frame pump;
// Post() may be called from any thread and runs its work on the main thread in the next
// pump, in the order posted. Work posted on the main thread itself runs at once.
#include <functional>
#include <thread>

class SdkMainThread {
public:
    SdkMainThread() = delete;

    // Idempotent; call on the main thread.
    static void Start();
    static bool IsMainThread();
    static void Post(std::function<void()> work);
    // Runs what was posted (the pump calls it every frame).
    static void Drain();
};
