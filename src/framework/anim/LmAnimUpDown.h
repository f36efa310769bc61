#pragma once
// Bobs the node by `move` along its local y over `duration` and back, easing in and out.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "framework/anim/LmAnimLoop.h"

class LmAnimUpDown : public LmAnimLoop {
public:
    float move = 10;
    float duration = 1;
    static void Reflect(engine::ClassBuilder<LmAnimUpDown>& c);

protected:
    engine::Tween Build() override;
};
