#pragma once
// The rule shown for a locked UI element.
// Fields are listed once, in Describe, in data-file order; that list drives decoding,
// encoding, the debug text and the readable sources.
#include "tables/CfgRecordSupport.h"

namespace cfgs {

struct Unlock : CfgRecord {
    int32_t Id = 0;
    EUnlockCond Cond = EUnlockCond::StartLevel;
    int32_t Value = 0;

    TG_CFG_RECORD(Unlock)

    template <class Self, class V>
    static void Describe(Self& s, V& v) {
        v("Id", s.Id);
        v("Cond", s.Cond);
        v("Value", s.Value);
    }
};

}  // namespace cfgs
