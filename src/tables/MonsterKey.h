#pragma once
// Names a monster variant: the key pair of the Monster table and of its
// template "Assets/Prefabs/Fight/Monsters/" + Id + "_" + SubId + ".prefab".
// Fields are listed once, in Describe, in data-file order; that list drives decoding,
// encoding, the debug text and the readable sources.
#include "tables/CfgRecordSupport.h"

namespace cfgs {

struct MonsterKey : CfgRecord {
    int32_t Id = 0;
    int32_t SubId = 0;

    MonsterKey() = default;
    explicit MonsterKey(CfgBuf& buf) { CfgDecoder::Fill(buf, *this); }
    static MonsterKey DeserializeMonsterKey(CfgBuf& buf) { return MonsterKey(buf); }
    void ResolveRef(const Tables& tables) { CfgResolver::Nested(*this, tables); }
    std::string ToString() const { return CfgText::Of(*this); }
    bool operator==(const MonsterKey&) const = default;

    template <class Self, class V>
    static void Describe(Self& s, V& v) {
        v("Id", s.Id);
        v("SubId", s.SubId);
    }
};

}  // namespace cfgs
