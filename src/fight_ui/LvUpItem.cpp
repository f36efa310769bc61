/*
 * Fills one level-up card from the config tables and applies the choice when tapped. Init picks
 * the weapon or the accessory path by id, and each path asks the tank whether the choice is
 * already owned. Owned choices show their next level, new ones the marker and perhaps an evolution
 * partner. OnClick hands the id to the tank and then closes the popup or moves it on, depending on
 * the level-ups left.
 */
#include "fight_ui/LvUpItem.h"

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "fight/FightMgr.h"
#include "fight/ILvUpPopup.h"
#include "fight/TankCtrl.h"
#include "fight/weapons/WeaponCtrl.h"
#include "fight_ui/BagItem.h"
#include "fight_ui/PopupLvUp.h"
#include "framework/i18n/LmI18NMgr.h"
#include "framework/res/LmResUtils.h"
#include "framework/ui/LmUiMgr.h"
#include "framework/ui/LmUiParts.h"
#include "tables/LmCfgUtils.h"

namespace {

using lmui::SetText;
using lmui::Show;

// Looked up on each use and may be null, so callers check it.
TankCtrl* Tank() { return FightMgr::Instance().TankCtrl.Get(); }

}  // namespace

void LvUpItem::Reflect(engine::ClassBuilder<LvUpItem>& c) {
    c.Field("btn", &LvUpItem::btn)
        .Field("img", &LvUpItem::img)
        .Field("textName", &LvUpItem::textName)
        .Field("textDesc", &LvUpItem::textDesc)
        .Field("textLv", &LvUpItem::textLv)
        .Field("textNew", &LvUpItem::textNew)
        .Field("textEvo", &LvUpItem::textEvo)
        .Field("imgEvo", &LvUpItem::imgEvo)
        .Field("textEvoName", &LvUpItem::textEvoName)
        .Method("OnClick", &LvUpItem::OnClick);
}

void LvUpItem::Init(int32_t id) {
    // Stored before any lookup, so that OnClick has the id even when a table row is missing.
    _id = id;
    const cfgs::Tables& t = cfgs::LmCfgUtils::Tables();
    const cfgs::Book* b = t.TbBook.Find(id);
    if (!b) {
        engine::Log::Warning("LvUpItem: there is no Book row " + std::to_string(id));
        return;
    }
    if (engine::ui::Image* icon = img.Get()) LmResUtils::SetImgFromAtlas(icon, BagItem::IconAtlas, b->Icon, true);
    if (IsWeaponId(id)) {
        if (const cfgs::Weapon* weapon = t.TbWeapon.Find(id)) return _initWeapon(*b, *weapon);
    } else if (const cfgs::Item* item = t.TbItem.Find(id)) {
        return _initItem(*b, *item);
    }
    engine::Log::Warning("LvUpItem: " + std::to_string(id) + " has no weapon or accessory row");
}

// An owned weapon at level 3 shows the text of its level 4 row, or the Book text when that row is
// missing.
void LvUpItem::_initWeapon(const cfgs::Book& b, const cfgs::Weapon& weapon) {
    SetText(textName, LmI18NMgr::Str(b.Name));
    TankCtrl* tank = Tank();
    const WeaponCtrl* owned = tank ? tank->GetWeapon(weapon.Id) : nullptr;
    if (owned) {
        const int next = owned->Lv() + 1;
        const cfgs::WeaponAttr* attr = cfgs::LmCfgUtils::Tables().TbWeaponAttr.Get(weapon.Id, next);
        return _showOwned(attr ? attr->Desc : b.Desc, next);
    }
    _showNew(b.Desc);
    // The partner is an accessory for EvoWith but a weapon for UnitedWith. UnitedWith is looked at
    // only when EvoWith is not set.
    if (weapon.EvoWith > 0) {
        if (tank && tank->GetItem(weapon.EvoWith)) return _showEvo(weapon.EvoWith);
    } else if (weapon.UnitedWith > 0) {
        if (tank && tank->GetWeapon(weapon.UnitedWith)) return _showEvo(weapon.UnitedWith);
    }
    _hideEvo();
}

// Mirrors _initWeapon, but stops at the accessory's top level. With MaxLv 5, one owned at level 4
// shows the level 5 row; at level 5 there is no lookup, so the Book text appears without a level.
void LvUpItem::_initItem(const cfgs::Book& b, const cfgs::Item& item) {
    SetText(textName, LmI18NMgr::Str(b.Name));
    TankCtrl* tank = Tank();
    const ItemData* owned = tank ? tank->GetItem(item.Id) : nullptr;
    if (owned) {
        const int next = owned->Lv() + 1;
        const cfgs::ItemAttr* attr =
            owned->Lv() < item.MaxLv ? cfgs::LmCfgUtils::Tables().TbItemAttr.Get(item.Id, next) : nullptr;
        return _showOwned(attr ? attr->Desc : b.Desc, attr ? std::optional<int>(next) : std::nullopt);
    }
    _showNew(b.Desc);
    if (item.EvoWeapon > 0) {
        if (tank && tank->GetWeapon(item.EvoWeapon)) return _showEvo(item.EvoWeapon);
    } else if (!item.UnionWeapon.empty() && tank) {
        // Several listed weapons may be carried, but the card has room for one hint: the first in
        // list order wins.
        for (int32_t weapon : item.UnionWeapon)
            if (tank->GetWeapon(weapon)) return _showEvo(weapon);
    }
    _hideEvo();
}

void LvUpItem::_showOwned(const std::string& desc, std::optional<int> nextLv) {
    SetText(textDesc, LmI18NMgr::Str(desc));
    if (nextLv) SetText(textLv, LmI18NMgr::Instance().Format("等级: #0", {std::to_string(*nextLv)}));
    Show(textLv, nextLv.has_value());
    Show(textNew, false);
    _hideEvo();
}

// Leaves the evolution hint alone, so the caller must follow with _showEvo or _hideEvo.
void LvUpItem::_showNew(const std::string& desc) {
    SetText(textDesc, LmI18NMgr::Str(desc));
    Show(textLv, false);
    Show(textNew, true);
}

void LvUpItem::_showEvo(int32_t partnerId) {
    const cfgs::Book* partner = cfgs::LmCfgUtils::Tables().TbBook.Find(partnerId);
    // Without a Book row there is neither icon nor name to show, so the whole hint is hidden.
    if (!partner) return _hideEvo();
    Show(textEvo, true);
    if (engine::ui::Image* icon = imgEvo.Get()) LmResUtils::SetImgFromAtlas(icon, BagItem::IconAtlas, partner->Icon, true);
    SetText(textEvoName, LmI18NMgr::Str(partner->Name));
}

void LvUpItem::_hideEvo() { Show(textEvo, false); }

void LvUpItem::OnClick() {
    engine::ui::Button* button = btn.Get();
    TankCtrl* tank = Tank();
    // The button's interactable state doubles as the "already taken" mark, so a second tap ends
    // here. It is cleared only after the tank is known to exist.
    if ((button && !button->Interactable()) || !tank || !tank->Data) return;
    if (button) button->SetInteractable(false);
    if (_id >= 1001 && _id <= 2999)
        tank->AddWeapon(_id);
    else
        tank->AddItem(_id);
    PopupLvUp* popup = LmUiMgr::Instance().GetUIComp<PopupLvUp>(ILvUpPopup::Prefab);
    // Read after the tank has taken the choice. Below 1 the popup is finished; otherwise it stays
    // open and moves to the next choice.
    if (tank->Data->LvUpCount < 1) {
        if (popup)
            popup->Close();
        else
            LmUiMgr::Instance().RemoveUI(ILvUpPopup::Prefab, true);
    } else if (popup) {
        popup->Next();
    }
}
