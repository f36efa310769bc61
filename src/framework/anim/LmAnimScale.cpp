/*
 * Builds an endless yoyo on the node's scale.
 */
#include "framework/anim/LmAnimScale.h"

#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"

void LmAnimScale::Reflect(engine::ClassBuilder<LmAnimScale>& c) {
    ReflectBase(c);
    c.Field("scale", &LmAnimScale::scale).Field("duration", &LmAnimScale::duration);
}

engine::Tween LmAnimScale::Build() {
    // The target is absolute, not a factor: 0.8 is reached whatever scale the node starts from.
    return engine::NodeTweens::Scale(GetNode(), scale, duration)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}
