#pragma once
// One weapon kind. Ids above 2000 are evolved and united weapons.
// Fields are listed once, in Describe, in data-file order; that list drives decoding,
// encoding, the debug text and the readable sources.
#include "tables/CfgRecordSupport.h"

namespace cfgs {

struct Weapon : CfgRecord {
    int32_t Id = 0;
    bool Unlocked = false;
    int32_t MaxLv = 0;
    int32_t Rarity = 0;
    float Knockback = 0;
    int32_t PoolMax = 0;
    int32_t Crt = 0;
    float CrtDmg = 0;
    bool Block = false;
    bool IgnoreAreaAdd = false;
    int32_t EvoBefore = 0;
    int32_t EvoWith = 0;
    bool WithMaxLv = false;
    int32_t Evo = 0;
    std::vector<int32_t> UnionBefore;
    int32_t UnitedWith = 0;
    int32_t Union = 0;
    std::string FireAnim;
    std::string BoomAnim;
    std::string FireAudio;
    std::string BoomAudio;

    TG_CFG_RECORD(Weapon)

    template <class Self, class V>
    static void Describe(Self& s, V& v) {
        v("Id", s.Id);
        v("Unlocked", s.Unlocked);
        v("MaxLv", s.MaxLv);
        v("Rarity", s.Rarity);
        v("Knockback", s.Knockback);
        v("PoolMax", s.PoolMax);
        v("Crt", s.Crt);
        v("CrtDmg", s.CrtDmg);
        v("Block", s.Block);
        v("IgnoreAreaAdd", s.IgnoreAreaAdd);
        v("EvoBefore", s.EvoBefore);
        v("EvoWith", s.EvoWith);
        v("WithMaxLv", s.WithMaxLv);
        v("Evo", s.Evo);
        v("UnionBefore", s.UnionBefore);
        v("UnitedWith", s.UnitedWith);
        v("Union", s.Union);
        v("FireAnim", s.FireAnim);
        v("BoomAnim", s.BoomAnim);
        v("FireAudio", s.FireAudio);
        v("BoomAudio", s.BoomAudio);
    }
};

}  // namespace cfgs
