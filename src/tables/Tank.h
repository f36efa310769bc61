#pragma once
// One playable tank.
// Fields are listed once, in Describe, in data-file order; that list drives decoding,
// encoding, the debug text and the readable sources.
#include "tables/CfgRecordSupport.h"
#include "tables/Attr.h"

namespace cfgs {

struct Tank : CfgRecord {
    int32_t Id = 0;
    std::string Name;
    std::string Desc;
    bool Unlocked = false;
    int32_t Price = 0;
    std::vector<int32_t> Weapons;
    int32_t BaseExp = 0;
    std::vector<Attr> BaseAttrList;
    std::vector<Attr> GrowAttrList;
    int32_t GrowLvInterval = 0;
    int32_t MaxGrowLv = 0;

    TG_CFG_RECORD(Tank)

    template <class Self, class V>
    static void Describe(Self& s, V& v) {
        v("Id", s.Id);
        v("Name", s.Name);
        v("Desc", s.Desc);
        v("Unlocked", s.Unlocked);
        v("Price", s.Price);
        v("Weapons", s.Weapons);
        v("BaseExp", s.BaseExp);
        v("BaseAttrList", s.BaseAttrList);
        v("GrowAttrList", s.GrowAttrList);
        v("GrowLvInterval", s.GrowLvInterval);
        v("MaxGrowLv", s.MaxGrowLv);
    }
};

}  // namespace cfgs
