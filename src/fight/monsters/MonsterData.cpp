/*
 * Scales a row: Hp 10 with HpxLevel, level 3 and noise 50 gives 45.
 */
#include "fight/monsters/MonsterData.h"

MonsterData::MonsterData(const cfgs::Monster& cfg, int tankLv, float noise) : Cfg(&cfg) {
    CurHp = static_cast<int>(cfg.Hp);
    if (cfg.HpxLevel) CurHp *= tankLv;
    const float g = 1 + noise / 100;
    CurHp = static_cast<int>(g * static_cast<float>(CurHp));
    CurSpd = g * (cfg.Spd / 500);
}
