#include "fight/weapons/WeaponCtrl.h"

#include "engine/core/Log.h"
#include "framework/events/LmTimerExt.h"
#include "tables/LmCfgUtils.h"

int32_t WeaponCtrl::WeaponId() const { return Cfg ? Cfg->Id : 0; }
int32_t WeaponCtrl::Lv() const { return AttrCfg ? AttrCfg->Lv : 0; }
bool WeaponCtrl::IsMaxLv() const { return Cfg && AttrCfg && AttrCfg->Lv >= Cfg->MaxLv; }

bool WeaponCtrl::Init(int32_t id) {
    const cfgs::Tables& tables = cfgs::LmCfgUtils::Tables();
    const cfgs::Weapon* cfg = tables.TbWeapon.Find(id);
    const cfgs::WeaponAttr* attr = tables.TbWeaponAttr.Get(id, 1);
    if (!cfg || !attr) {
        engine::Log::Warning("weapon " + std::to_string(id) + " has no table rows");
        return false;
    }
    Cfg = cfg;
    AttrCfg = attr;
    _disabled = false;
    UpdateCd();
    return true;
}

void WeaponCtrl::Evo() {
    _disabled = true;
    LmTimerExt::UnscheduleAllCallbacks(this);
}

bool WeaponCtrl::LvUp() {
    if (!Cfg || IsMaxLv()) {
        engine::Log::Warning("weapon " + std::to_string(WeaponId()) + " is at its top level");
        return false;
    }
    const cfgs::WeaponAttr* next = cfgs::LmCfgUtils::Tables().TbWeaponAttr.Get(Cfg->Id, Lv() + 1);
    if (!next) {
        engine::Log::Warning("weapon " + std::to_string(WeaponId()) + " has no level " + std::to_string(Lv() + 1));
        return false;
    }
    AttrCfg = next;
    UpdateCd();
    // next fight issue: at the top level, RogueMgr.RemoveFromPool and the weapon side of the
    // evolution check (partner accessory or partner weapon owned).
    return true;
}

void WeaponCtrl::OnDestroy() { LmTimerExt::UnscheduleAllCallbacks(this); }
