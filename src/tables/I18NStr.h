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

    I18NStr() = default;
    explicit I18NStr(CfgBuf& buf) { CfgDecoder::Fill(buf, *this); }
    static I18NStr DeserializeI18NStr(CfgBuf& buf) { return I18NStr(buf); }
    void ResolveRef(const Tables& tables) { CfgResolver::Nested(*this, tables); }
    std::string ToString() const { return CfgText::Of(*this); }
    bool operator==(const I18NStr&) const = default;

    template <class Self, class V>
    static void Describe(Self& s, V& v) {
        v("Key", s.Key);
        v("Zh", s.Zh);
        v("En", s.En);
    }
};

}  // namespace cfgs
