/*
 * Shows a found accessory as a card and gives it to the tank when taken, unless the tank already
 * has it at its maximum level.
 */
#include "fight_ui/PopupMapItem.h"

#include "engine/core/ComponentRegistry.h"
#include "fight/FightMgr.h"
#include "fight/ItemData.h"
#include "fight/TankCtrl.h"
#include "framework/i18n/LmI18NMgr.h"
#include "framework/ui/LmUiMgr.h"
#include "tables/Item.h"

void PopupMapItem::Reflect(engine::ClassBuilder<PopupMapItem>& c) {
    c.Base("LmPopup").Field("item", &PopupMapItem::item).Method("OnClickBtnGet", &PopupMapItem::OnClickBtnGet);
}

void PopupMapItem::Init(int32_t itemId) {
    _itemId = itemId;
    if (LvUpItem* card = item.Get()) card->Init(itemId);
}

void PopupMapItem::OnClickBtnGet() {
    if (_taken) return;
    TankCtrl* tank = FightMgr::Instance().TankCtrl.Get();
    // With a MaxLv of 5, an owned accessory at level 5 stops here, while level 4 or one not owned
    // goes on.
    if (ItemData* owned = tank ? tank->GetItem(_itemId) : nullptr; owned && owned->Cfg && owned->Lv() >= owned->Cfg->MaxLv) {
        LmUiMgr::Instance().ShowTipsBar(LmI18NMgr::Str(FullTips), TipsSeconds);
        return;
    }
    _taken = true;
    if (tank) tank->AddItem(_itemId);
    OnClickBtnClose();
}
