#pragma once
// The frame loop: the one place that fixes the order of a frame's phases.
namespace engine {

class Engine {
public:
    // Runs one frame of unscaledDelta seconds (1/60 in the game, other values in tests).
    static void Step(float unscaledDelta);
    // Runs n frames of unscaledDelta each.
    static void Run(int frames, float unscaledDelta = 1.0f / 60.0f);
    // Destroys every node, cancels every task and tween, clears contacts, resets the
    // clock, the random source and every registered singleton. Tests call it first.
    static void ResetForTests();
    // Frees the world, pending tasks and tweens at program exit, so that a sanitizer
    // build reports real leaks only.
    static void Shutdown();
};

}  // namespace engine
