/*
 * Tints the shield's sprite with a colour that runs back and forth along the chosen gradient.
 * Start runs once and gives the renderer the tank's picture and facing; each Update then turns
 * game time into a triangle wave, reads the gradient at that point and sets the colour.
 */
#include "fight/Shield.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "fight/FightMgr.h"
#include "fight/TankCtrl.h"
#include "framework/res/LmResUtils.h"
#include "tables/Tank.h"

void Shield::SwitchColor(int num) {
    if (num >= 1 && num <= 3) _curColor = num;
}

const Shield::Gradient& Shield::Current() const {
    if (_curColor == 2) return Color2;
    if (_curColor == 3) return Color3;
    return Color1;
}

float Shield::PingPong(double t, float length) {
    // A zero length would make fmod divide by zero and return NaN.
    if (length <= 0) return 0;
    // With length 1, t = 1.25 gives m = 1.25, past the peak, so the result is 2 - 1.25 = 0.75.
    double m = std::fmod(t, 2.0 * length);
    if (m < 0) m += 2.0 * length;
    return static_cast<float>(m <= length ? m : 2.0 * length - m);
}

engine::Color Shield::Evaluate(const Gradient& gradient, float t) {
    if (gradient.empty()) return engine::Color::White();
    if (gradient.size() == 1) return gradient.front();
    // Three keys at t = 0.75 give x = 1.5: halfway between keys 1 and 2.
    float x = engine::Clamp01(t) * static_cast<float>(gradient.size() - 1);
    size_t i = static_cast<size_t>(x);
    // At t = 1, i is the last key and gradient[i + 1] would be out of range.
    if (i >= gradient.size() - 1) return gradient.back();
    return engine::Color::Lerp(gradient[i], gradient[i + 1], x - static_cast<float>(i));
}

engine::Color Shield::ColorAt(double t) const {
    float v = CycleTime > 0 ? PingPong(t / CycleTime, 1) : 0;
    return Evaluate(Current(), v);
}

void Shield::Start() {
    if (_started) return;
    _started = true;
    if (!Spr) Spr = GetNode()->GetComponent<engine::SpriteRenderer>();
    TankCtrl* tank = FightMgr::Instance().TankCtrl.Get();
    engine::SpriteRenderer* spr = Spr.Get();
    if (!tank || !tank->Data || !spr) return;
    LmResUtils::SetImgAsync(spr, "Assets/Textures/Tank/" + std::to_string(tank->Data->Cfg.Id) + "_1_0.png");
    if (tank->Spr) spr->SetFlipX(tank->Spr->FlipX());
}

void Shield::Update() {
    if (engine::SpriteRenderer* spr = Spr.Get()) spr->SetColor(ColorAt(engine::Time::TimeSinceStart()));
}

void Shield::Reflect(engine::ClassBuilder<Shield>& c) {
    c.Field("Color1", &Shield::Color1)
        .Field("Color2", &Shield::Color2)
        .Field("Color3", &Shield::Color3)
        .Field("CycleTime", &Shield::CycleTime)
        .Field("Spr", &Shield::Spr);
}

void Shield::Register() { engine::ComponentRegistry::Register<Shield>("Fight.Shield"); }
