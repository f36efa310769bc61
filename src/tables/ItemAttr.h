#pragma once
// An accessory's level row; AttrList holds the increments gained at that level.
// Fields are listed once, in Describe, in data-file order; that list drives decoding,
// encoding, the debug text and the readable sources.
#include "tables/CfgRecordSupport.h"
#include "tables/Attr.h"

namespace cfgs {

struct ItemAttr : CfgRecord {
    int32_t Id = 0;
    int32_t Lv = 0;
    std::string Desc;
    std::vector<Attr> AttrList;

    TG_CFG_RECORD(ItemAttr)

    template <class Self, class V>
    static void Describe(Self& s, V& v) {
        v("Id", s.Id);
        v("Lv", s.Lv);
        v("Desc", s.Desc);
        v("AttrList", s.AttrList);
    }
};

}  // namespace cfgs
