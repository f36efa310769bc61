/*
 * Weakens a hit monster in steps stored in its own data, so that repeated hits add up to a limit.
 */
#include "fight/bullets/BulletCtrl1008.h"

#include <algorithm>

#include "fight/monsters/MonsterCtrl.h"

void BulletCtrl1008::_extEffect(MonsterCtrl* monster) {
    if (!monster->Data || !monster->Data->Cfg || monster->Data->Cfg->ResDb) return;
    MonsterData& data = *monster->Data;
    const cfgs::Monster& cfg = *data.Cfg;
    float k = static_cast<float>(cfg.MaxKb) - cfg.Knockback - data.ExtKnockback;
    // With 0.2 of room left only 0.2 is added instead of 0.3, so the sum stops at MaxKb.
    if (k > 0) data.ExtKnockback += std::min(k, KnockbackStep);
    float f = cfg.ResF - data.ExtFreeze;
    if (f > 0) data.ExtFreeze += std::min(f, FreezeStep);
}
