#pragma once
// A monster's run-time numbers, made when it is initialised.
//
// From a Monster row: CurHp = trunc(Hp), times the tank's level when HpxLevel; then with
// g = 1 + Noise / 100 (the tank's difficulty attribute), CurHp = trunc(g * CurHp) and
// CurSpd = g * Spd / 500 world units per second. A box is made from a hit point count
// alone: no configuration (Cfg is nullptr) and speed 0.
#include "tables/Monster.h"

class MonsterData {
public:
    MonsterData(const cfgs::Monster& cfg, int tankLv, float noise);
    explicit MonsterData(int hp) : CurHp(hp) {}

    // The row in the tables (which outlive every fight), or nullptr for a box.
    const cfgs::Monster* Cfg = nullptr;
    // 0 or less: dead or dying; such a monster ignores damage, kills and contact.
    int CurHp = 0;
    float CurSpd = 0;
    // Written by the debuff weapon; both start at 0.
    float ExtKnockback = 0;
    float ExtFreeze = 0;
};
