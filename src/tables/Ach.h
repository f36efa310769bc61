#pragma once
// One achievement: a condition with arguments and what passing it grants.
// Fields are listed once, in Describe, in data-file order; that list drives decoding,
// encoding, the debug text and the readable sources.
#include "tables/CfgRecordSupport.h"

namespace cfgs {

struct Ach : CfgRecord {
    int32_t Id = 0;
    std::string Desc;
    EAchCond Cond = EAchCond::Lv;
    std::vector<int32_t> CondArgs;
    EAchRewardType RewardType = EAchRewardType::Tank;
    int32_t Reward = 0;

    TG_CFG_RECORD(Ach)

    template <class Self, class V>
    static void Describe(Self& s, V& v) {
        v("Id", s.Id);
        v("Desc", s.Desc);
        v("Cond", s.Cond);
        v("CondArgs", s.CondArgs);
        v("RewardType", s.RewardType);
        v("Reward", s.Reward);
    }
};

}  // namespace cfgs
