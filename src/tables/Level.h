#pragma once
// One playable level. Its first wave is the Wave row (Id, 1).
// Fields are listed once, in Describe, in data-file order; that list drives decoding,
// encoding, the debug text and the readable sources.
#include "tables/CfgRecordSupport.h"
#include "tables/Attr.h"
#include "tables/MapItem.h"
#include "tables/MapFunc.h"

namespace cfgs {

struct Level : CfgRecord {
    int32_t Id = 0;
    std::string Name;
    std::vector<Attr> PlayerAttrList;
    int32_t Time = 0;
    std::vector<MapItem> MapItems;
    std::vector<MapFunc> FuncItems;
    std::vector<MapFunc> MapTank;
    std::vector<int32_t> PickupList;
    float BoxInterval = 0;
    float BoxChance = 0;
    int32_t BoxChanceMax = 0;
    int32_t BoxNumMax = 0;
    ELevelSpawnType SpawnType = ELevelSpawnType::Normal;

    TG_CFG_RECORD(Level)

    template <class Self, class V>
    static void Describe(Self& s, V& v) {
        v("Id", s.Id);
        v("Name", s.Name);
        v("PlayerAttrList", s.PlayerAttrList);
        v("Time", s.Time);
        v("MapItems", s.MapItems);
        v("FuncItems", s.FuncItems);
        v("MapTank", s.MapTank);
        v("PickupList", s.PickupList);
        v("BoxInterval", s.BoxInterval);
        v("BoxChance", s.BoxChance);
        v("BoxChanceMax", s.BoxChanceMax);
        v("BoxNumMax", s.BoxNumMax);
        v("SpawnType", s.SpawnType);
    }
};

}  // namespace cfgs
