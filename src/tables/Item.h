#pragma once
// One accessory kind.
// Fields are listed once, in Describe, in data-file order; that list drives decoding,
// encoding, the debug text and the readable sources.
#include "tables/CfgRecordSupport.h"

namespace cfgs {

struct Item : CfgRecord {
    int32_t Id = 0;
    int32_t MaxLv = 0;
    int32_t Rarity = 0;
    int32_t EvoWeapon = 0;
    std::vector<int32_t> UnionWeapon;
    bool Unlocked = false;

    TG_CFG_RECORD(Item)

    template <class Self, class V>
    static void Describe(Self& s, V& v) {
        v("Id", s.Id);
        v("MaxLv", s.MaxLv);
        v("Rarity", s.Rarity);
        v("EvoWeapon", s.EvoWeapon);
        v("UnionWeapon", s.UnionWeapon);
        v("Unlocked", s.Unlocked);
    }
};

}  // namespace cfgs
