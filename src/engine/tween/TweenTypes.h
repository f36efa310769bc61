#pragma once
// Small settings shared by every tween.
#include <functional>

namespace engine {

using TweenCallback = std::function<void()>;

// How a tween with several loops plays each of them.
enum class LoopType {
    Restart,      // every loop runs from the start value to the end value
    Yoyo,         // odd loops run backwards, so an even count ends on the start value
    Incremental,  // each loop carries on from where the last ended (value tweens; a
                  // sequence treats it as Restart)
};

// How a rotation tween reaches its end angles.
enum class RotateMode {
    Fast,           // each axis takes the shorter way round (at most 180 degrees)
    FastBeyond360,  // the raw difference of the angles: 0 to 720 turns twice
};

// What a tween bound to a node does when the node changes state. Every behaviour kills
// the tween (without completing it) once the node is destroyed.
enum class LinkBehaviour {
    KillOnDestroy,       // keeps playing while the node is inactive
    PauseWhileInactive,  // holds still while the node is inactive in the hierarchy
    KillWhenInactive,    // also killed as soon as the node is inactive
};

// How far a shake's successive directions may stray from plain back-and-forth.
enum class ShakeRandomness {
    Full,      // each new direction deviates from the opposite of the last by up to
               // the whole randomness angle
    Harmonic,  // by up to half of it: a steadier, more regular oscillation
};

}  // namespace engine
