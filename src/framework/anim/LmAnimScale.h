#pragma once
// Breathes: a uniform scale to `scale` over `duration` and back, easing in and out.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "framework/anim/LmAnimLoop.h"

class LmAnimScale : public LmAnimLoop {
public:
    float scale = 0.8f;
    float duration = 1;
    static void Reflect(engine::ClassBuilder<LmAnimScale>& c);

protected:
    engine::Tween Build() override;
};
