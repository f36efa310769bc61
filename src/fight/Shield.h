#pragma once
// The pulsing outline of the hit-absorbing shield. Our renderer has no outline shader, so
// the shield draws the tank's own sprite behind the tank, a little larger (the template
// scales it), tinted by the current gradient: what shows around the tank is the outline.
// The colour sweeps the gradient and back every 2 x CycleTime seconds of game time.
//
// Gradients are lists of colour keys spread evenly from 0 to 1 (one key: a plain colour).
// Template fields: Color1, Color2, Color3, CycleTime (0.25 s unless set).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
template <class T>
class ClassBuilder;
}  // namespace engine

class Shield : public engine::Component {
public:
    using Gradient = std::vector<engine::Color>;

    Gradient Color1{engine::Color::White()};
    Gradient Color2{engine::Color::White()};
    Gradient Color3{engine::Color::White()};
    float CycleTime = 0.25f;
    engine::Ref<engine::SpriteRenderer> Spr;

    // 1, 2 and 3 choose a gradient; any other number keeps the current one.
    void SwitchColor(int num);
    int CurrentGradient() const { return _curColor; }
    // The colour the outline has at game time t.
    engine::Color ColorAt(double t) const;

    static engine::Color Evaluate(const Gradient& gradient, float t);
    // A triangle wave: 0 at even multiples of length, length at odd ones.
    static float PingPong(double t, float length);

    void Start() override;
    void Update() override;

    static void Reflect(engine::ClassBuilder<Shield>& c);
    static void Register();

private:
    const Gradient& Current() const;

    int _curColor = 1;
    bool _started = false;
};
