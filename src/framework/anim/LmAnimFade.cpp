/*
 * Sets the starting alpha, then builds an endless yoyo tween on the graphic's tint; without a
 * graphic it returns an empty tween.
 */
#include "framework/anim/LmAnimFade.h"

void LmAnimFade::Reflect(engine::ClassBuilder<LmAnimFade>& c) {
    ReflectBase(c);
    c.Field("startFade", &LmAnimFade::startFade)
        .Field("endFade", &LmAnimFade::endFade)
        .Field("duration", &LmAnimFade::duration)
        .Field("img", &LmAnimFade::img);
}

engine::Tween LmAnimFade::Build() {
    engine::ui::Graphic* graphic = img.Get();
    if (!graphic) return {};
    // Set before the tween is built, so that the swing starts here and not at the template's
    // alpha: 130 gives about 0.51, and 100 about 0.39.
    graphic->Tint.a = startFade / 255;
    engine::Ref<engine::ui::Graphic> target = img;
    return engine::Tween::ToAlpha([target] { return target ? target->Tint : engine::Color::Clear(); },
                                  [target](engine::Color c) {
                                      if (target) target->Tint = c;
                                  },
                                  endFade / 255, duration)
        .SetTarget(graphic)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}
