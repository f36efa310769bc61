#pragma once
// One owned accessory: its Item row and the ItemAttr row of its current level. The tank
// keeps them in TankCtrl::ItemList in order of acquisition.
//
// Invariant: AttrCfg is the row (Cfg.Id, Lv()) and is never null; a level without a row
// is refused (one warning) rather than leaving the accessory without numbers.
#include <cstdint>

namespace cfgs {
struct Item;
struct ItemAttr;
}  // namespace cfgs

class TankCtrl;

class ItemData {
public:
    // Level 1 of accessory id (a missing Item row is an error of the tables), then the
    // evolution check of a new accessory against the fight's tank.
    explicit ItemData(int32_t id);

    const cfgs::Item* Cfg = nullptr;
    const cfgs::ItemAttr* AttrCfg = nullptr;

    int32_t Id() const;
    int32_t Lv() const;
    bool IsMaxLv() const;
    // To the next level's row; false (nothing changed, one warning) when there is none.
    bool LvUp();

    // The evolved weapon that owning this accessory makes available with `tank`'s current
    // weapons, or 0: its EvoWeapon mounted at its maximum level gives that weapon's Evo;
    // otherwise, when every weapon of UnionWeapon is mounted at its maximum level, the
    // Union of the first one. Disabled weapons do not count as mounted.
    int32_t ReadyEvolution(const TankCtrl* tank) const;
};
