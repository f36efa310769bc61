/*
 * Builds an endless restarting slide to a target fixed once, at start.
 */
#include "framework/anim/LmAnimMoveLoop.h"

#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"

void LmAnimMoveLoop::Reflect(engine::ClassBuilder<LmAnimMoveLoop>& c) {
    ReflectBase(c);
    c.Field("move", &LmAnimMoveLoop::move).Field("duration", &LmAnimMoveLoop::duration);
}

engine::Tween LmAnimMoveLoop::Build() {
    engine::Node* node = GetNode();
    // With move (1, 0, 0), a node at x 5 slides to 6, then jumps back.
    return engine::NodeTweens::LocalMove(node, node->LocalPosition() + move, duration)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart);
}
