#pragma once
// The player tank's numbers for one fight: attribute totals, HP, level and experience,
// the level-ups still to be offered and the revives used. Every attribute change goes
// through UpdateAttr, which also refreshes whatever depends on that attribute.
//
// Invariants:
// - A key never set reads as 0, so every percent factor defaults to 1.
// - CurHp < 0 means dying or reviving; exactly 0 is alive.
// - Totals only grow during a fight, except the temporary ExpAdd bonus while the tank
//   stands at one of the walls (levels 20 and 40).
// - The tank-side refreshes of UpdateAttr reach the tank through FightMgr.TankCtrl and do
//   nothing while that tank's Data is not this object yet (during construction).
#include <cstdint>
#include <map>

#include "engine/core/Lifetime.h"
#include "tables/CfgEnums.h"

namespace cfgs {
struct Tank;
}

// A Lifetime: the timer it starts names it, not its address.
class TankData : public engine::Lifetime {
public:
    // Base attributes, power-ups and the fixed 25 % experience bonus; full HP. A tank
    // with BaseExp gets that experience on the next frame.
    explicit TankData(const cfgs::Tank& tankCfg);
    ~TankData();
    TankData(const TankData&) = delete;
    TankData& operator=(const TankData&) = delete;

    const cfgs::Tank& Cfg;
    int32_t Lv = 1;
    float CurExp = 0;
    float LvUpExp = 5;
    float CurHp = 0;
    int32_t MaxHp = 0;
    float TotalHeal = 0;
    int32_t LvUpCount = 0;
    int32_t ReviveCount = 0;

    // The total of a key; 0 when never set.
    float GetAttr(cfgs::EAttrKey key) const;
    // Adds delta to the total and applies the key's side effects (HP, cooldowns, bullet
    // speed, pickup zone, pickup weights).
    void UpdateAttr(cfgs::EAttrKey attrKey, float delta);
    // World units per second: Global.BaseSpd x (1 + SpdAdd / 100).
    float GetSpd() const;
    // Global.BaseLuck x (1 + Luck / 100).
    float GetLuck() const;
    // Raises the level along the curve (several levels at once if need be), applies
    // growth and the wall bonus, emits "UpdateExp" once.
    void AddExp(float exp);
    // Experience needed to go from level lv to lv + 1.
    static int32_t GetLvUpExp(int32_t lv);

    const std::map<cfgs::EAttrKey, float>& AttrDict() const { return _attrDict; }

private:
    void _addBaseExp();
    void _applyGrowth();
    // trunc(Hp x (1 + HpAdd / 100)).
    int32_t _calcMaxHp() const;
    void _refreshHpBar() const;

    std::map<cfgs::EAttrKey, float> _attrDict;
};
