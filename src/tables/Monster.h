#pragma once
// One monster variant. Bullet is the only optional field of all tables.
// Fields are listed once, in Describe, in data-file order; that list drives decoding,
// encoding, the debug text and the readable sources.
#include "tables/CfgRecordSupport.h"
#include "tables/MonsterKey.h"

namespace cfgs {

struct Monster : CfgRecord {
    int32_t Id = 0;
    int32_t SubId = 0;
    std::string Name;
    float Hp = 0;
    bool HpxLevel = false;
    int32_t Atk = 0;
    float Spd = 0;
    float Knockback = 0;
    int32_t MaxKb = 0;
    float ResF = 0;
    bool ResK = false;
    bool ResDb = false;
    bool ResDf = false;
    int32_t Exp = 0;
    int32_t ExpChance = 0;
    bool FlyUnit = false;
    std::string Icon;
    float AtkCd = 0;
    std::optional<cfgs::MonsterKey> Bullet;

    TG_CFG_RECORD(Monster)

    template <class Self, class V>
    static void Describe(Self& s, V& v) {
        v("Id", s.Id);
        v("SubId", s.SubId);
        v("Name", s.Name);
        v("Hp", s.Hp);
        v("HpxLevel", s.HpxLevel);
        v("Atk", s.Atk);
        v("Spd", s.Spd);
        v("Knockback", s.Knockback);
        v("MaxKb", s.MaxKb);
        v("ResF", s.ResF);
        v("ResK", s.ResK);
        v("ResDb", s.ResDb);
        v("ResDf", s.ResDf);
        v("Exp", s.Exp);
        v("ExpChance", s.ExpChance);
        v("FlyUnit", s.FlyUnit);
        v("Icon", s.Icon);
        v("AtkCd", s.AtkCd);
        v("Bullet", s.Bullet);
    }
};

}  // namespace cfgs
