#include "app/bot/BotSteering.h"

#include <algorithm>
#include <cmath>

using engine::Vec2;

namespace {

// Costs of what may happen on the way.
constexpr float ContactCost = 40;   // per unit of weight, at touching distance
constexpr float CrowdCost = 0.25f;  // per monster within reach of the last point
constexpr float GoalGain = 3;       // per unit of value, at the goal
constexpr float KeepGain = 0.4f;    // for holding the same course (no dithering)
constexpr float EdgeCost = 30;      // per unit past the strip's safe band
constexpr float EdgeBand = 0.5f;
// The crowd is judged farther ahead than contact: where the open ground will be.
constexpr float CrowdHorizon = 1.6f;

Vec2 Clamp(const BotView& view, Vec2 p) {
    if (view.StripHalfHeight > 0) p.y = std::clamp(p.y, -view.StripHalfHeight, view.StripHalfHeight);
    return p;
}

// Where a monster will be after t seconds of closing straight in on point p.
Vec2 Closing(const BotThreat& m, Vec2 p, float t) {
    const Vec2 to = p - m.Pos;
    const float d = to.Magnitude();
    const float step = std::min(d, m.Speed * t);
    return d > 1e-5f ? m.Pos + to * (step / d) : m.Pos;
}

float ContactTerm(const BotView& view, Vec2 dir) {
    float cost = 0;
    for (int i = 0; i < 3; ++i) {
        const float t = BotSteering::Horizon[i];
        const Vec2 p = Clamp(view, view.Tank + dir * (view.TankSpeed * t));
        // Nearer moments matter more: there is no time left to turn.
        const float urgency = 1.0f / static_cast<float>(i + 1);
        for (const BotThreat& m : view.Threats) {
            const Vec2 gap0 = p - m.Pos;
            const float reach = BotSteering::ContactReach + m.Speed * t;
            if (gap0.SqrMagnitude() > reach * reach) continue;
            const float gap = (p - Closing(m, p, t)).Magnitude() - m.Radius - view.TankRadius;
            const float g = std::max(gap, 0.0f) + 0.15f;
            cost += urgency * m.Weight * ContactCost * 0.0225f / (g * g);
        }
    }
    return cost;
}

float CrowdTerm(const BotView& view, Vec2 dir) {
    const Vec2 p = Clamp(view, view.Tank + dir * (view.TankSpeed * CrowdHorizon));
    float count = 0;
    for (const BotThreat& m : view.Threats) {
        const float d2 = (m.Pos - p).SqrMagnitude();
        if (d2 < BotSteering::CrowdReach * BotSteering::CrowdReach)
            count += 1 - std::sqrt(d2) / BotSteering::CrowdReach;
    }
    return count * CrowdCost;
}

// The best goal's pull along dir: its value, discounted by distance and by how far off
// the course it lies.
float GoalTerm(const BotView& view, Vec2 dir) {
    if (dir.SqrMagnitude() < 1e-6f) return 0;
    float best = 0;
    for (const BotGoal& goal : view.Goals) {
        const Vec2 to = goal.Pos - view.Tank;
        const float d = to.Magnitude();
        if (d < 1e-4f) continue;
        const float along = (to.x * dir.x + to.y * dir.y) / d;
        if (along <= 0) continue;
        best = std::max(best, goal.Value * along * along / (1 + d));
    }
    return best * GoalGain;
}

float EdgeTerm(const BotView& view, Vec2 dir) {
    if (view.StripHalfHeight <= 0) return 0;
    const float z = view.Tank.y + dir.y * view.TankSpeed * BotSteering::Horizon[2];
    const float past = std::fabs(z) - (view.StripHalfHeight - EdgeBand);
    return past > 0 ? past * EdgeCost : 0;
}

}  // namespace

float BotSteering::Score(const BotView& view, Vec2 dir) {
    // Wounded, every threat looks worse and a heal pickup better (its value says so).
    const float caution = 1 + 2 * (1 - std::clamp(view.HpShare, 0.0f, 1.0f));
    float score = -caution * ContactTerm(view, dir) - CrowdTerm(view, dir) - EdgeTerm(view, dir) + GoalTerm(view, dir);
    if (dir.SqrMagnitude() > 0 && view.LastDir.SqrMagnitude() > 0)
        score += KeepGain * (dir.x * view.LastDir.x + dir.y * view.LastDir.y);
    return score;
}

Vec2 BotSteering::Choose(const BotView& view) {
    if (view.Threats.empty() && view.Goals.empty()) return {};
    Vec2 best;
    float bestScore = Score(view, {});
    for (int i = 0; i < Directions; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / Directions;
        const Vec2 dir{std::cos(a), std::sin(a)};
        const float s = Score(view, dir);
        if (s > bestScore) {
            bestScore = s;
            best = dir;
        }
    }
    return best;
}
