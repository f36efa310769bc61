/*
 * Builds an endless back-and-forth slide to a target fixed once, at start.
 */
#include "framework/anim/LmAnimMoveYoyo.h"

#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"

void LmAnimMoveYoyo::Reflect(engine::ClassBuilder<LmAnimMoveYoyo>& c) {
    ReflectBase(c);
    c.Field("move", &LmAnimMoveYoyo::move).Field("duration", &LmAnimMoveYoyo::duration);
}

engine::Tween LmAnimMoveYoyo::Build() {
    engine::Node* node = GetNode();
    // With move (0, 1, 0), a node at y 5 swings between 5 and 6.
    return engine::NodeTweens::LocalMove(node, node->LocalPosition() + move, duration)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}
