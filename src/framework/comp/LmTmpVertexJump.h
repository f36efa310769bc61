#pragma once
// A wave through the letters: every frame each visible character i of the node's text is
// raised by amplitude x sin(game time x frequency + i) layout units.
//
// Template fields: amplitude, frequency, unScaledTime (the wave follows unscaled time,
// for titles over a paused fight).
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class LmTmpVertexJump : public engine::Component {
public:
    float amplitude = 5;
    float frequency = 2;
    bool unScaledTime = false;

    void Start() override;
    void Update() override;

    static void Reflect(engine::ClassBuilder<LmTmpVertexJump>& c);

private:
    engine::Ref<engine::ui::Text> _text;
};
