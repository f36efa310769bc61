#pragma once
// Hooks that bring global state back to a fresh start. Only tests (and the headless
// runner between runs) call RunAll; the game itself never resets its singletons.
#include <functional>

namespace engine {

class TestReset {
public:
    // Hooks run in reverse order of registration, so later layers reset before the
    // layers they are built on.
    static void Register(std::function<void()> hook);
    static void RunAll();
};

}  // namespace engine
