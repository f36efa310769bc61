#pragma once
// An accessory lying on a level's map; More holds percent chances of copies further out.
// Fields are listed once, in Describe, in data-file order; that list drives decoding,
// encoding, the debug text and the readable sources.
#include "tables/CfgRecordSupport.h"

namespace cfgs {

struct MapItem : CfgRecord {
    int32_t Id = 0;
    std::vector<int32_t> Pos;
    std::vector<int32_t> More;

    TG_CFG_RECORD(MapItem)

    template <class Self, class V>
    static void Describe(Self& s, V& v) {
        v("Id", s.Id);
        v("Pos", s.Pos);
        v("More", s.More);
    }
};

}  // namespace cfgs
