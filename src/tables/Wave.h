#pragma once
// One stage of a level. Time > 0 names the fight-clock time at which wave WaveId + 1
// takes over; 0 or less makes it the last wave.
// Fields are listed once, in Describe, in data-file order; that list drives decoding,
// encoding, the debug text and the readable sources.
#include "tables/CfgRecordSupport.h"
#include "tables/MonsterKey.h"
#include "tables/BossData.h"
#include "tables/MapEvent.h"

namespace cfgs {

struct Wave : CfgRecord {
    int32_t Level = 0;
    int32_t WaveId = 0;
    int32_t Time = 0;
    int32_t Map = 0;
    int32_t Box = 0;
    int32_t Bgm = 0;
    std::vector<cfgs::MonsterKey> MonsterList;
    int32_t MinNum = 0;
    float Interval = 0;
    std::vector<cfgs::MonsterKey> Elite;
    std::vector<BossData> Boss;
    std::vector<MapEvent> EventList;

    TG_CFG_RECORD(Wave)

    template <class Self, class V>
    static void Describe(Self& s, V& v) {
        v("Level", s.Level);
        v("WaveId", s.WaveId);
        v("Time", s.Time);
        v("Map", s.Map);
        v("Box", s.Box);
        v("Bgm", s.Bgm);
        v("MonsterList", s.MonsterList);
        v("MinNum", s.MinNum);
        v("Interval", s.Interval);
        v("Elite", s.Elite);
        v("Boss", s.Boss);
        v("EventList", s.EventList);
    }
};

}  // namespace cfgs
