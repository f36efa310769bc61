#pragma once
// A relic. No system reads this table; it is decoded only to load the file.
// Fields are listed once, in Describe, in data-file order; that list drives decoding,
// encoding, the debug text and the readable sources.
#include "tables/CfgRecordSupport.h"

namespace cfgs {

struct Relic : CfgRecord {
    int32_t Id = 0;
    std::string Name;
    std::string Desc;
    std::vector<int32_t> Affects;

    TG_CFG_RECORD(Relic)

    template <class Self, class V>
    static void Describe(Self& s, V& v) {
        v("Id", s.Id);
        v("Name", s.Name);
        v("Desc", s.Desc);
        v("Affects", s.Affects);
    }
};

}  // namespace cfgs
