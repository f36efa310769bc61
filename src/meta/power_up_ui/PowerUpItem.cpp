/*
 * Fills a recycled list entry from a config row and reports taps on it. UpdateData stores the row
 * in Cfg, which RefreshLv and OnClick read later, so both do nothing on an entry that has not been
 * filled. The tint of imgBg doubles as the selection state: UpdateSelected writes it, and OnClick
 * reads it back through IsSelectedLook to ignore a tap on the entry already selected.
 */
#include "meta/power_up_ui/PowerUpItem.h"

#include <string>

#include "framework/events/LmEventMgr.h"
#include "framework/i18n/LmI18NMgr.h"
#include "framework/res/LmResUtils.h"
#include "framework/ui/LmVirtualList.h"
#include "meta/PowerUpMgr.h"
#include "meta/power_up_ui/PagePowerUp.h"
#include "tables/PowerUp.h"

void PowerUpItem::Reflect(engine::ClassBuilder<PowerUpItem>& c) {
    c.Base("LmVirtualListItem")
        .Field("imgBg", &PowerUpItem::imgBg)
        .Field("imgIcon", &PowerUpItem::imgIcon)
        .Field("textName", &PowerUpItem::textName)
        .Field("textLv", &PowerUpItem::textLv)
        .Method("OnClick", &PowerUpItem::OnClick);
}

void PowerUpItem::UpdateData(LmVirtualList& vList, const std::any& data) {
    // The any must hold exactly a const cfgs::PowerUp*: this form of any_cast throws on any other
    // type, even on a non-const pointer.
    const auto* row = std::any_cast<const cfgs::PowerUp*>(data);
    Cfg = row;
    // Named after its row, so that automation can find the entry of a power-up.
    GetNode()->SetName("PowerUp_" + std::to_string(row->Id));
    if (engine::ui::Image* icon = imgIcon.Get()) LmResUtils::SetImgFromAtlas(icon, PagePowerUp::CommonAtlas, row->Res, true);
    if (engine::ui::Text* name = textName.Get()) name->SetText(LmI18NMgr::Str(row->Name));
    RefreshLv();
    UpdateSelected(vList.SelectedIdx());
}

void PowerUpItem::RefreshLv() {
    engine::ui::Text* lv = textLv.Get();
    if (!lv || !Cfg) return;
    lv->SetText(std::to_string(PowerUpMgr::Instance().GetCurLv(Cfg->Id)) + "/" + std::to_string(Cfg->MaxLv));
}

void PowerUpItem::UpdateSelected(int curSelectedIdx) {
    const engine::Color color = DataIdx == curSelectedIdx ? Yellow : engine::Color{1, 1, 1, 1};
    if (engine::ui::Image* bg = imgBg.Get()) bg->Tint = color;
    if (engine::ui::Text* name = textName.Get()) name->Tint = color;
}

// Without a background image this is false, so a tap then emits the event even for the selected
// entry.
bool PowerUpItem::IsSelectedLook() const {
    const engine::ui::Image* bg = imgBg.Get();
    return bg && bg->Tint == Yellow;
}

void PowerUpItem::OnClick() {
    if (IsSelectedLook() || !Cfg) return;
    LmEventMgr::Instance().Emit(PagePowerUp::SelectPowerUpEvent, LmEventArgs{engine::Ref<PowerUpItem>(this)});
}
