#pragma once
// A wobble now and then: a rotation shake of `duration` seconds (strength in degrees per
// axis, vibrato, randomness, fading out), then `interval` seconds of rest, for ever.
// The shake's waypoints come from the game's seeded random source, so a replay wobbles
// the same way.
#include "engine/core/Math.h"
#include "engine/tween/TweenTypes.h"
#include "framework/anim/LmAnimLoop.h"

class LmAnimShakeRotation : public LmAnimLoop {
public:
    float interval = 2;
    float duration = 1;
    engine::Vec3 strength{0, 0, 30};
    int vibrato = 20;
    float randomness = 90;
    bool fadeOut = true;
    engine::ShakeRandomness randomnessMode = engine::ShakeRandomness::Harmonic;

    static void Reflect(engine::ClassBuilder<LmAnimShakeRotation>& c);

protected:
    engine::Tween Build() override;
};
