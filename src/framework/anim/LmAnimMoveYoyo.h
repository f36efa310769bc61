#pragma once
// Moves the node by `move` from where it starts over `duration` and back, easing in and out.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "framework/anim/LmAnimLoop.h"

class LmAnimMoveYoyo : public LmAnimLoop {
public:
    engine::Vec3 move{0, 1, 0};
    float duration = 1;
    static void Reflect(engine::ClassBuilder<LmAnimMoveYoyo>& c);

protected:
    engine::Tween Build() override;
};
