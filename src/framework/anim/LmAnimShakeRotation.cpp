/*
 * Copies the template fields into shake settings and builds an endless sequence of one shake and
 * one pause.
 */
#include "framework/anim/LmAnimShakeRotation.h"

#include "engine/tween/NodeTweens.h"
#include "engine/tween/Sequence.h"

void LmAnimShakeRotation::Reflect(engine::ClassBuilder<LmAnimShakeRotation>& c) {
    ReflectBase(c);
    c.Field("interval", &LmAnimShakeRotation::interval)
        .Field("duration", &LmAnimShakeRotation::duration)
        .Field("strength", &LmAnimShakeRotation::strength)
        .Field("vibrato", &LmAnimShakeRotation::vibrato)
        .Field("randomness", &LmAnimShakeRotation::randomness)
        .Field("fadeOut", &LmAnimShakeRotation::fadeOut)
        .Field("randomnessMode", &LmAnimShakeRotation::randomnessMode);
}

engine::Tween LmAnimShakeRotation::Build() {
    engine::ShakeSettings settings;
    settings.Duration = duration;
    settings.Strength = strength;
    settings.Vibrato = vibrato;
    settings.Randomness = randomness;
    settings.FadeOut = fadeOut;
    settings.Mode = randomnessMode;
    engine::Sequence seq = engine::Sequence::Create();
    // The loop is set on the sequence, not on the shake, so the rest is part of each round: with
    // duration 1 and interval 2, a shake starts every 3 seconds.
    seq.Append(engine::NodeTweens::ShakeRotation(GetNode(), settings)).AppendInterval(interval);
    seq.SetLoops(-1, engine::LoopType::Restart);
    return seq;
}
