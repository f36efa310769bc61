#pragma once
// A functional item, or a tank in Level.MapTank, lying on a level's map.
// Fields are listed once, in Describe, in data-file order; that list drives decoding,
// encoding, the debug text and the readable sources.
#include "tables/CfgRecordSupport.h"

namespace cfgs {

struct MapFunc : CfgRecord {
    int32_t Id = 0;
    std::vector<int32_t> Pos;

    TG_CFG_RECORD(MapFunc)

    template <class Self, class V>
    static void Describe(Self& s, V& v) {
        v("Id", s.Id);
        v("Pos", s.Pos);
    }
};

}  // namespace cfgs
