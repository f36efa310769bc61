#pragma once
// Global numbers; the row with Id 1 is the one the game reads.
// Fields are listed once, in Describe, in data-file order; that list drives decoding,
// encoding, the debug text and the readable sources.
#include "tables/CfgRecordSupport.h"

namespace cfgs {

struct Global : CfgRecord {
    int32_t Id = 0;
    int32_t MaxMonsterNum = 0;
    float BaseSpd = 0;
    float BaseLuck = 0;
    float GrowSpd2009 = 0;

    TG_CFG_RECORD(Global)

    template <class Self, class V>
    static void Describe(Self& s, V& v) {
        v("Id", s.Id);
        v("MaxMonsterNum", s.MaxMonsterNum);
        v("BaseSpd", s.BaseSpd);
        v("BaseLuck", s.BaseLuck);
        v("GrowSpd2009", s.GrowSpd2009);
    }
};

}  // namespace cfgs
