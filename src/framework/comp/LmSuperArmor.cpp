/*
 * Turns game time into a position that runs back and forth between 0 and 1, looks up the gradient
 * colour there and sets it as the sprite's outline every frame.
 */
#include "framework/comp/LmSuperArmor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"

void LmSuperArmor::Reflect(engine::ClassBuilder<LmSuperArmor>& c) {
    c.Field("colorGradient", &LmSuperArmor::colorGradient).Field("cycleTime", &LmSuperArmor::cycleTime);
}

engine::Color LmSuperArmor::Evaluate(const std::vector<engine::Color>& gradient, float t) {
    if (gradient.empty()) return engine::Color::White();
    if (gradient.size() == 1) return gradient.front();
    const float at = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(gradient.size() - 1);
    // Capped so key + 1 stays a valid index. With three keys, t = 0.75 gives at = 1.5, halfway
    // from key 1 to key 2; t = 1 gives at = 2, key 1 and weight 1, the last colour.
    const size_t key = std::min(static_cast<size_t>(at), gradient.size() - 2);
    return engine::Color::Lerp(gradient[key], gradient[key + 1], at - static_cast<float>(key));
}

float LmSuperArmor::PingPong(double time, float cycleTime) {
    if (cycleTime <= 0) return 0;
    // At a cycleTime of 0.25, a time of 0.3 gives phase 1.2 and so 0.8, on the way back.
    const double phase = std::fmod(time / cycleTime, 2.0);
    return static_cast<float>(phase <= 1 ? phase : 2 - phase);
}

void LmSuperArmor::Start() { _sr = engine::Ref<engine::SpriteRenderer>(GetNode()->GetComponent<engine::SpriteRenderer>()); }

void LmSuperArmor::Update() {
    if (engine::SpriteRenderer* sr = _sr.Get())
        sr->SetOutline(Evaluate(colorGradient, PingPong(engine::Time::TimeSinceStart(), cycleTime)));
}

void LmSuperArmor::OnDestroy() {
    // A pooled renderer must not keep the rim for whoever uses it next.
    if (engine::SpriteRenderer* sr = _sr.Get()) sr->SetOutline(engine::Color::Clear());
}
