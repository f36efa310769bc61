#pragma once
// Pulses an element's opacity: img's alpha is set to startFade / 255, then eases to
// endFade / 255 over `duration` and back, in and out. Fades are out of 255, as the
// template's colour picker gives them.
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "framework/anim/LmAnimLoop.h"

class LmAnimFade : public LmAnimLoop {
public:
    float startFade = 130;
    float endFade = 100;
    float duration = 1;
    engine::Ref<engine::ui::Graphic> img;

    static void Reflect(engine::ClassBuilder<LmAnimFade>& c);

protected:
    engine::Tween Build() override;
};
