/*
 * Builds an endless relative rotation at constant speed.
 */
#include "framework/anim/LmAnimRotate.h"

#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"

void LmAnimRotate::Reflect(engine::ClassBuilder<LmAnimRotate>& c) {
    ReflectBase(c);
    c.Field("axis", &LmAnimRotate::axis).Field("duration", &LmAnimRotate::duration);
}

engine::Tween LmAnimRotate::Build() {
    // FastBeyond360 keeps the whole turn: axis z 1 means 360 degrees, which a shortest-path
    // rotation would reduce to nothing.
    return engine::NodeTweens::LocalRotate(GetNode(), axis * 360.0f, duration, engine::RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart);
}
