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

    TG_CFG_RECORD(MonsterKey)

    template <class Self, class V>
    static void Describe(Self& s, V& v) {
        v("Id", s.Id);
        v("SubId", s.SubId);
    }
};

}  // namespace cfgs
