#pragma once
// A pulsing outline on a sprite (elites and bosses): the rim's colour sweeps along
// colorGradient and back, one way per cycleTime seconds of game time, so it stands still
// while the fight is paused.
//
// Gradients are lists of colour keys spread evenly from 0 to 1 (one key: a plain colour).
// Template fields: colorGradient, cycleTime.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

class LmSuperArmor : public engine::Component {
public:
    std::vector<engine::Color> colorGradient{engine::Color::White()};
    float cycleTime = 0.25f;

    // The gradient at t in [0, 1].
    static engine::Color Evaluate(const std::vector<engine::Color>& gradient, float t);
    // 0 -> 1 over one cycle, 1 -> 0 over the next.
    static float PingPong(double time, float cycleTime);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect(engine::ClassBuilder<LmSuperArmor>& c);

private:
    engine::Ref<engine::SpriteRenderer> _sr;
};
