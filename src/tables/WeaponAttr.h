#pragma once
// A weapon's values at one level.
// Fields are listed once, in Describe, in data-file order; that list drives decoding,
// encoding, the debug text and the readable sources.
#include "tables/CfgRecordSupport.h"

namespace cfgs {

struct WeaponAttr : CfgRecord {
    int32_t Id = 0;
    int32_t Lv = 0;
    std::string Desc;
    float Atk = 0;
    float Area = 0;
    float Spd = 0;
    int32_t Num = 0;
    float Duration = 0;
    int32_t Pierce = 0;
    float Cd = 0;
    float Interval = 0;
    int32_t Chance = 0;
    int32_t Buff = 0;

    TG_CFG_RECORD(WeaponAttr)

    template <class Self, class V>
    static void Describe(Self& s, V& v) {
        v("Id", s.Id);
        v("Lv", s.Lv);
        v("Desc", s.Desc);
        v("Atk", s.Atk);
        v("Area", s.Area);
        v("Spd", s.Spd);
        v("Num", s.Num);
        v("Duration", s.Duration);
        v("Pierce", s.Pierce);
        v("Cd", s.Cd);
        v("Interval", s.Interval);
        v("Chance", s.Chance);
        v("Buff", s.Buff);
    }
};

}  // namespace cfgs
