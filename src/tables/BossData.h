#pragma once
// One boss of a wave, with the bounty its reward marker opens.
// Fields are listed once, in Describe, in data-file order; that list drives decoding,
// encoding, the debug text and the readable sources.
#include "tables/CfgRecordSupport.h"
#include "tables/MonsterKey.h"

namespace cfgs {

struct BossData : CfgRecord {
    cfgs::MonsterKey MonsterKey;
    int32_t BossBgm = 0;
    int32_t BaseLv = 0;
    ERewardType RewardType = ERewardType::Wanted1;
    std::vector<float> WeightList;
    std::vector<ERewardSlot> SlotList;

    TG_CFG_RECORD(BossData)

    template <class Self, class V>
    static void Describe(Self& s, V& v) {
        v("MonsterKey", s.MonsterKey);
        v("BossBgm", s.BossBgm);
        v("BaseLv", s.BaseLv);
        v("RewardType", s.RewardType);
        v("WeightList", s.WeightList);
        v("SlotList", s.SlotList);
    }
};

}  // namespace cfgs
