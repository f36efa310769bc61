/*
 * Moves an accessory through its table rows and tells RogueMgr what follows: a new accessory may
 * make an evolved weapon available, and one that reaches its top level leaves the level-up pool.
 */
#include "fight/ItemData.h"

#include "engine/core/Log.h"
#include "fight/FightMgr.h"
#include "fight/RogueMgr.h"
#include "fight/TankCtrl.h"
#include "fight/weapons/WeaponCtrl.h"
#include "tables/LmCfgUtils.h"

namespace {

// An active weapon at the top of its levels.
bool MountedAtMax(const TankCtrl* tank, int32_t weaponId) {
    const WeaponCtrl* w = tank ? tank->GetWeapon(weaponId) : nullptr;
    return w && !w->Disabled() && w->IsMaxLv();
}

}  // namespace

ItemData::ItemData(int32_t id) {
    const cfgs::Tables& tables = cfgs::LmCfgUtils::Tables();
    Cfg = &tables.TbItem.Get(id);
    AttrCfg = tables.TbItemAttr.Get(id, 1);
    if (!AttrCfg) throw std::runtime_error("accessory " + std::to_string(id) + " has no level 1");
    if (int32_t evo = ReadyEvolution(FightMgr::Instance().TankCtrl.Get())) RogueMgr::Instance().AddToEvoList(evo);
}

int32_t ItemData::Id() const { return Cfg->Id; }
int32_t ItemData::Lv() const { return AttrCfg->Lv; }
bool ItemData::IsMaxLv() const { return Lv() >= Cfg->MaxLv; }

bool ItemData::LvUp() {
    const cfgs::ItemAttr* next = cfgs::LmCfgUtils::Tables().TbItemAttr.Get(Id(), Lv() + 1);
    if (!next) {
        engine::Log::Warning("accessory " + std::to_string(Id()) + " has no level " + std::to_string(Lv() + 1));
        return false;
    }
    // Lv() reads AttrCfg, so the new row must be in place before the maximum is tested: with MaxLv
    // 5, a step up from 4 gives 5 >= 5 and the id leaves the pool.
    AttrCfg = next;
    // At its top level it has nothing more to offer.
    if (IsMaxLv()) RogueMgr::Instance().RemoveFromPool(Id());
    return true;
}

int32_t ItemData::ReadyEvolution(const TankCtrl* tank) const {
    const cfgs::Tables& tables = cfgs::LmCfgUtils::Tables();
    // A set EvoWeapon decides alone: UnionWeapon is not consulted even when the result is 0.
    if (Cfg->EvoWeapon > 0) {
        if (!MountedAtMax(tank, Cfg->EvoWeapon)) return 0;
        int32_t evo = tables.TbWeapon.Get(Cfg->EvoWeapon).Evo;
        return evo > 0 ? evo : 0;
    }
    // An empty list must end here, since the loop below would pass without testing anything and
    // front() on an empty vector is undefined.
    if (Cfg->UnionWeapon.empty()) return 0;
    for (int32_t w : Cfg->UnionWeapon)
        if (!MountedAtMax(tank, w)) return 0;
    int32_t uni = tables.TbWeapon.Get(Cfg->UnionWeapon.front()).Union;
    return uni > 0 ? uni : 0;
}
