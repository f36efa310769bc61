#pragma once
// One accessory kind.
// Fields are listed once, in Describe, in data-file order; that list drives decoding,
// encoding, the debug text and the readable sources.
#include "tables/CfgRecordSupport.h"

namespace cfgs {

struct Item : CfgRecord {
    int32_t Id = 0;
    int32_t MaxLv = 0;
    int32_t Rarity = 0;
    int32_t EvoWeapon = 0;
    std::vector<int32_t> UnionWeapon;
    bool Unlocked = false;

    Item() = default;
    explicit Item(CfgBuf& buf) { CfgDecoder::Fill(buf, *this); }
    static Item DeserializeItem(CfgBuf& buf) { return Item(buf); }
    void ResolveRef(const Tables& tables) { CfgResolver::Nested(*this, tables); }
    std::string ToString() const { return CfgText::Of(*this); }
    bool operator==(const Item&) const = default;

    template <class Self, class V>
    static void Describe(Self& s, V& v) {
        v("Id", s.Id);
        v("MaxLv", s.MaxLv);
        v("Rarity", s.Rarity);
        v("EvoWeapon", s.EvoWeapon);
        v("UnionWeapon", s.UnionWeapon);
        v("Unlocked", s.Unlocked);
    }
};

}  // namespace cfgs
