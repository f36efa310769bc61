#pragma once
// What the achievement checks need to know of the tank in the current fight: the level of
// every weapon and accessory it carries. The fight supplies it (AchMgr::SetLoadoutSource).
#include <cstdint>
#include <map>

struct AchTankLoadout {
    std::map<int32_t, int32_t> WeaponLv;  // weapon id -> level
    std::map<int32_t, int32_t> ItemLv;    // accessory id -> level
};
