#pragma once
// A pickup kind that treasure boxes can give, with its draw weight.
// Fields are listed once, in Describe, in data-file order; that list drives decoding,
// encoding, the debug text and the readable sources.
#include "tables/CfgRecordSupport.h"

namespace cfgs {

struct Pickup : CfgRecord {
    int32_t Id = 0;
    float Rarity = 0;
    int32_t Lv = 0;
    bool WithLuck = false;

    TG_CFG_RECORD(Pickup)

    template <class Self, class V>
    static void Describe(Self& s, V& v) {
        v("Id", s.Id);
        v("Rarity", s.Rarity);
        v("Lv", s.Lv);
        v("WithLuck", s.WithLuck);
    }
};

}  // namespace cfgs
