#pragma once
// Turns the node by `axis` x 360 degrees (more than a turn allowed) over `duration`, linearly, then again.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "framework/anim/LmAnimLoop.h"

class LmAnimRotate : public LmAnimLoop {
public:
    engine::Vec3 axis{0, 0, 1};
    float duration = 10;
    static void Reflect(engine::ClassBuilder<LmAnimRotate>& c);

protected:
    engine::Tween Build() override;
};
