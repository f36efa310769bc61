#pragma once
// One attribute change: Value is added to the tank attribute Key.
// Fields are listed once, in Describe, in data-file order; that list drives decoding,
// encoding, the debug text and the readable sources.
#include "tables/CfgRecordSupport.h"

namespace cfgs {

struct Attr : CfgRecord {
    EAttrKey Key = EAttrKey::Hp;
    float Value = 0;

    TG_CFG_RECORD(Attr)

    template <class Self, class V>
    static void Describe(Self& s, V& v) {
        v("Key", s.Key);
        v("Value", s.Value);
    }
};

}  // namespace cfgs
