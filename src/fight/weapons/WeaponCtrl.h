#pragma once
// Base of every weapon the tank carries: one component on its own node, a child of the
// tank, made by class name ("Fight.Weapons.WeaponCtrl" + id). This is the part the tank's
// inventory relies on: the configuration and level rows, levelling up, retirement on
// evolution and the refresh hooks for the cooldown and bullet-speed attributes. Firing
// (cooldown clock, volleys, effective stats) is added by the weapon classes.
//
// Invariant after Init: Cfg is the Weapon row of the id and AttrCfg the WeaponAttr row of
// the current level (never null). A disabled weapon has evolved away and does nothing more.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace cfgs {
struct Weapon;
struct WeaponAttr;
}  // namespace cfgs

class WeaponCtrl : public engine::Component {
public:
    static constexpr const char* ClassPrefix = "Fight.Weapons.WeaponCtrl";
    static std::string ClassNameOf(int32_t id) { return ClassPrefix + std::to_string(id); }

    const cfgs::Weapon* Cfg = nullptr;
    const cfgs::WeaponAttr* AttrCfg = nullptr;

    int32_t WeaponId() const;
    int32_t Lv() const;
    bool IsMaxLv() const;
    bool Disabled() const { return _disabled; }

    // Level 1 of weapon id; false (nothing set, one warning) when the tables lack its
    // Weapon row or its level-1 row.
    virtual bool Init(int32_t id);
    // Recompute the cooldown after the cooldown attribute changed.
    virtual void UpdateCd() {}
    // React to a change of the bullet-speed attribute.
    virtual void UpdateBSpd() {}
    // Retire: the evolved form replaces this weapon. Stops its timers.
    virtual void Evo();
    // To the next level's row; false (one warning) at the top level or without a row.
    bool LvUp();

    void OnDestroy() override;

private:
    bool _disabled = false;
};
