#pragma once
// One encyclopedia entry; Id equals the id of the thing it describes.
// Fields are listed once, in Describe, in data-file order; that list drives decoding,
// encoding, the debug text and the readable sources.
#include "tables/CfgRecordSupport.h"

namespace cfgs {

struct Book : CfgRecord {
    int32_t Id = 0;
    std::string Name;
    EAchRewardType Type = EAchRewardType::Tank;
    std::string Desc;
    std::string Tips;
    std::string Icon;

    TG_CFG_RECORD(Book)

    template <class Self, class V>
    static void Describe(Self& s, V& v) {
        v("Id", s.Id);
        v("Name", s.Name);
        v("Type", s.Type);
        v("Desc", s.Desc);
        v("Tips", s.Tips);
        v("Icon", s.Icon);
    }
};

}  // namespace cfgs
