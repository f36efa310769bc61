#pragma once
// One localised string, looked up by Key.
// Fields are listed once, in Describe, in data-file order; that list drives decoding,
// encoding, the debug text and the readable sources.
#include "tables/CfgRecordSupport.h"

namespace cfgs {

struct I18NStr : CfgRecord {
    std::string Key;
    std::string Zh;
    std::string En;

    TG_CFG_RECORD(I18NStr)

    template <class Self, class V>
    static void Describe(Self& s, V& v) {
        v("Key", s.Key);
        v("Zh", s.Zh);
        v("En", s.En);
    }
};

}  // namespace cfgs
