#pragma once
// How the fight bot chooses where to drive, as a careful player does: it looks a moment
// ahead along each of a ring of directions, with the monsters closing in on where the tank
// will be, and takes the direction that keeps it clear of contact (projectiles and bosses
// weigh most), leans toward open ground away from the crowd so it circles around it
// rather than into it (kiting), and, as far as safety allows, toward gems, pickups,
// boxes to break and bounty markers. Wounded, it plays safer and values healing.
//
// Plain data in, a direction out, so the choice can be tested without a fight.
#include <vector>

#include "engine/core/Math.h"

struct BotThreat {
    engine::Vec2 Pos;
    float Speed = 0;   // world units per second, toward the tank
    float Radius = 0;  // the collider's radius on the plane
    float Weight = 1;  // how much a touch costs (its attack; more for bosses and projectiles)
};

struct BotGoal {
    engine::Vec2 Pos;
    float Value = 1;   // a gem 1; pickups, boxes and markers more
};

struct BotView {
    engine::Vec2 Tank;
    float TankSpeed = 1;
    float TankRadius = 0.3f;
    float HpShare = 1;          // current / maximum hit points
    engine::Vec2 LastDir;       // what it drove toward the frame before (zero: stood)
    float StripHalfHeight = 0;  // > 0 on a horizontal level: |z| stays within it
    std::vector<BotThreat> Threats;
    std::vector<BotGoal> Goals;
};

class BotSteering {
public:
    // Directions tried around the circle.
    static constexpr int Directions = 16;
    // Look-ahead times, seconds.
    static constexpr float Horizon[3] = {0.2f, 0.45f, 0.8f};
    // Monsters farther than this from a look-ahead point are ignored by the contact term.
    static constexpr float ContactReach = 1.6f;
    // The crowd term counts monsters within this distance.
    static constexpr float CrowdReach = 3.0f;

    // The unit direction to hold, or zero to stand (nothing near, nothing to fetch).
    static engine::Vec2 Choose(const BotView& view);
    // The score of driving toward dir (a unit vector, or zero for standing); higher is better.
    static float Score(const BotView& view, engine::Vec2 dir);
};
