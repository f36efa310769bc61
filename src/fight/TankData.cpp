#include "fight/TankData.h"

#include <cmath>

#include "engine/core/Time.h"
#include "fight/FightMgr.h"
#include "fight/ILvUpPopup.h"
#include "fight/RogueMgr.h"
#include "fight/TankCtrl.h"
#include "framework/events/LmEventMgr.h"
#include "framework/events/LmTimerExt.h"
#include "framework/ui/LmEUiLayer.h"
#include "framework/ui/LmPage.h"
#include "framework/ui/LmUiMgr.h"
#include "meta/PowerUpMgr.h"
#include "tables/LmCfgUtils.h"

using cfgs::EAttrKey;

namespace {

// The experience bonus every tank has, and the one it has while standing at a wall.
constexpr float FixedExpAdd = 25;
constexpr float WallExpAdd = 100;

// The fight's tank, but only once its Data is `data`: refreshes made while the tank is
// being built (or for a TankData that is not the tank's) reach nothing.
TankCtrl* TankOf(const TankData* data) {
    TankCtrl* tank = FightMgr::Instance().TankCtrl.Get();
    return tank && tank->Data.get() == data ? tank : nullptr;
}

}  // namespace

TankData::TankData(const cfgs::Tank& tankCfg) : Cfg(tankCfg) {
    for (const cfgs::Attr& attr : tankCfg.BaseAttrList) UpdateAttr(attr.Key, attr.Value);
    for (const auto& [key, value] : PowerUpMgr::Instance().PowerUpAttrDict()) UpdateAttr(key, value);
    UpdateAttr(EAttrKey::ExpAdd, FixedExpAdd);
    MaxHp = _calcMaxHp();
    CurHp = static_cast<float>(MaxHp);
    if (tankCfg.BaseExp > 0) LmTimerExt::ScheduleOnce(this, LmBind(this, &TankData::_addBaseExp), 0);
}

TankData::~TankData() { LmTimerExt::UnscheduleAllCallbacks(this); }

float TankData::GetAttr(EAttrKey key) const {
    auto it = _attrDict.find(key);
    return it == _attrDict.end() ? 0.0f : it->second;
}

void TankData::UpdateAttr(EAttrKey attrKey, float delta) {
    _attrDict[attrKey] += delta;
    TankCtrl* tank = TankOf(this);
    switch (attrKey) {
        case EAttrKey::Hp: {
            int32_t d = static_cast<int32_t>(std::trunc(delta));
            CurHp += static_cast<float>(d);
            MaxHp += d;
            _refreshHpBar();
            break;
        }
        case EAttrKey::HpAdd: {
            int32_t newMax = _calcMaxHp();
            CurHp += static_cast<float>(newMax - MaxHp);
            MaxHp = newMax;
            _refreshHpBar();
            break;
        }
        case EAttrKey::BSpdAdd:
            if (tank) tank->UpdateBSpd();
            break;
        case EAttrKey::CdSub:
            if (tank) tank->UpdateCd();
            break;
        case EAttrKey::PickAreaAdd:
            if (tank) tank->UpdatePickupArea();
            break;
        case EAttrKey::Luck:
            RogueMgr::Instance().InitPickupWeights();
            break;
        default:
            break;
    }
}

float TankData::GetSpd() const {
    return cfgs::LmCfgUtils::GlobalCfg().BaseSpd * (1 + GetAttr(EAttrKey::SpdAdd) / 100);
}

float TankData::GetLuck() const {
    return cfgs::LmCfgUtils::GlobalCfg().BaseLuck * (1 + GetAttr(EAttrKey::Luck) / 100);
}

int32_t TankData::GetLvUpExp(int32_t lv) {
    if (lv < 20) return 10 * lv - 5;
    if (lv == 20) return 795;
    if (lv < 40) return 13 * lv - 65;
    if (lv == 40) return 2855;
    return 16 * lv - 185;
}

void TankData::AddExp(float exp) {
    CurExp += exp * (1 + GetAttr(EAttrKey::ExpAdd) / 100);
    while (CurExp >= LvUpExp) {
        CurExp -= LvUpExp;
        Lv += 1;
        LvUpCount += 1;
        LvUpExp = static_cast<float>(GetLvUpExp(Lv));
        _applyGrowth();
        // While at a wall the gain is doubled; the bonus ends with the next level.
        if (Lv == 20 || Lv == 40) UpdateAttr(EAttrKey::ExpAdd, WallExpAdd);
        if (Lv == 21 || Lv == 41) UpdateAttr(EAttrKey::ExpAdd, -WallExpAdd);
    }
    LmEventMgr::Instance().Emit("UpdateExp");
    if (FightMgr::Instance().GameOver || LvUpCount <= 0) return;
    // The level reached may bring more of the level's pickups into the boxes.
    RogueMgr::Instance().InitPickupWeights();
    // A popup already up (or on its way) offers the pending ones in turn: one taken here
    // would be drawn for a popup that ignores a second opening, and lost.
    LmUiMgr& ui = LmUiMgr::Instance();
    if (ui.IsOpenOrLoading(ILvUpPopup::Prefab)) return;
    LvUpCount -= 1;
    std::vector<int32_t> list = RogueMgr::Instance().GetLvUpIdList();
    if (list.empty()) {
        LvUpCount = 0;
        return;
    }
    engine::Time::SetTimeScale(0);
    ui.AddUI(
        ILvUpPopup::Prefab, LmEUiLayer::Popup,
        [list = std::move(list)](engine::Node* node) {
            if (auto* popup = dynamic_cast<ILvUpPopup*>(LmPage::Of(node))) popup->Init(list);
        },
        FightMgr::ResumeUnlessOver);
}

void TankData::_addBaseExp() { AddExp(static_cast<float>(Cfg.BaseExp)); }

void TankData::_applyGrowth() {
    if (Cfg.GrowLvInterval <= 0 || Cfg.MaxGrowLv < Lv || Lv % Cfg.GrowLvInterval != 0) return;
    for (const cfgs::Attr& attr : Cfg.GrowAttrList) UpdateAttr(attr.Key, attr.Value);
}

int32_t TankData::_calcMaxHp() const {
    return static_cast<int32_t>(std::trunc(GetAttr(EAttrKey::Hp) * (1 + GetAttr(EAttrKey::HpAdd) / 100)));
}

void TankData::_refreshHpBar() const {
    if (TankCtrl* tank = TankOf(this)) tank->UpdateHpBar();
}
