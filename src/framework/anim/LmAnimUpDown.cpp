/*
 * Builds an endless yoyo on the node's local y alone, leaving x and z free.
 */
#include "framework/anim/LmAnimUpDown.h"

#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"

void LmAnimUpDown::Reflect(engine::ClassBuilder<LmAnimUpDown>& c) {
    ReflectBase(c);
    c.Field("move", &LmAnimUpDown::move).Field("duration", &LmAnimUpDown::duration);
}

engine::Tween LmAnimUpDown::Build() {
    engine::Node* node = GetNode();
    // With move 10, a node at y 5 swings between 5 and 15.
    return engine::NodeTweens::LocalMoveY(node, node->LocalPosition().y + move, duration)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}
