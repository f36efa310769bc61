#pragma once
// Moves the node by `move` from where it starts over `duration`, linearly, then starts over.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "framework/anim/LmAnimLoop.h"

class LmAnimMoveLoop : public LmAnimLoop {
public:
    engine::Vec3 move{1, 0, 0};
    float duration = 1;
    static void Reflect(engine::ClassBuilder<LmAnimMoveLoop>& c);

protected:
    engine::Tween Build() override;
};
