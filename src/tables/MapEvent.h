#pragma once
// A scripted spawn event of a wave: a formation of one monster kind.
// Fields are listed once, in Describe, in data-file order; that list drives decoding,
// encoding, the debug text and the readable sources.
#include "tables/CfgRecordSupport.h"
#include "tables/MonsterKey.h"

namespace cfgs {

struct MapEvent : CfgRecord {
    cfgs::MonsterKey MonsterKey;
    ESpawnType SpawnType = ESpawnType::Normal;
    int32_t Num = 0;
    int32_t Chance = 0;
    int32_t Repeat = 0;
    float Delay = 0;
    int32_t Duration = 0;

    TG_CFG_RECORD(MapEvent)

    template <class Self, class V>
    static void Describe(Self& s, V& v) {
        v("MonsterKey", s.MonsterKey);
        v("SpawnType", s.SpawnType);
        v("Num", s.Num);
        v("Chance", s.Chance);
        v("Repeat", s.Repeat);
        v("Delay", s.Delay);
        v("Duration", s.Duration);
    }
};

}  // namespace cfgs
