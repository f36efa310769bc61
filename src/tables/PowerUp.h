#pragma once
// One permanent upgrade; AttrList is added once per level bought.
// Fields are listed once, in Describe, in data-file order; that list drives decoding,
// encoding, the debug text and the readable sources.
#include "tables/CfgRecordSupport.h"
#include "tables/Attr.h"

namespace cfgs {

struct PowerUp : CfgRecord {
    int32_t Id = 0;
    std::string Name;
    std::string Desc;
    bool Unlocked = false;
    int32_t MaxLv = 0;
    std::vector<Attr> AttrList;
    int32_t Price = 0;
    std::string Res;

    TG_CFG_RECORD(PowerUp)

    template <class Self, class V>
    static void Describe(Self& s, V& v) {
        v("Id", s.Id);
        v("Name", s.Name);
        v("Desc", s.Desc);
        v("Unlocked", s.Unlocked);
        v("MaxLv", s.MaxLv);
        v("AttrList", s.AttrList);
        v("Price", s.Price);
        v("Res", s.Res);
    }
};

}  // namespace cfgs
