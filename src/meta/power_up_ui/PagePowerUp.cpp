/*
 * Runs the power-up shop around two shared values, the selected table row and the price of its
 * next level. A selection, a purchase, a reset or a language change leads to _updateInfo, which
 * redraws the panel and works out the price; a change of gold goes to _onGold, which recolours it.
 * The buy button then trusts that colour, so whatever alters the price or the gold must be
 * followed by _colourPrice. The event handlers are bound while the page is enabled.
 */
#include "meta/power_up_ui/PagePowerUp.h"

#include <string>

#include "framework/audio/LmAudioMgr.h"
#include "framework/events/LmDelegate.h"
#include "framework/events/LmEventMgr.h"
#include "framework/i18n/LmI18NMgr.h"
#include "framework/res/LmResUtils.h"
#include "framework/ui/LmUiMgr.h"
#include "meta/AchMgr.h"
#include "meta/BagMgr.h"
#include "meta/PowerUpMgr.h"
#include "meta/common/GameColor.h"
#include "meta/home/PageHome.h"
#include "meta/power_up_ui/PowerUpItem.h"
#include "sdk/ad/LmAdMgr.h"
#include "sdk/report/LmReportMgr.h"
#include "tables/LmCfgUtils.h"
#include "tables/PowerUp.h"

namespace {

std::string GoldEvent() { return "UpdateItemNum" + std::to_string(BagMgr::GoldId); }

// With ResetAdId at 2 this is "AD_2", the event that _onAd answers.
std::string AdEvent() { return "AD_" + std::to_string(PagePowerUp::ResetAdId); }

}  // namespace

void PagePowerUp::Reflect(engine::ClassBuilder<PagePowerUp>& c) {
    c.Base("LmPage")
        .Field("textGold", &PagePowerUp::textGold)
        .Field("vList", &PagePowerUp::vList)
        .Field("imgIcon", &PagePowerUp::imgIcon)
        .Field("textName", &PagePowerUp::textName)
        .Field("textDesc", &PagePowerUp::textDesc)
        .Field("btnPowerUp", &PagePowerUp::btnPowerUp)
        .Field("textPrice", &PagePowerUp::textPrice)
        .Method("OnClickBtnPowerUp", &PagePowerUp::OnClickBtnPowerUp)
        .Method("OnClickBtnReset", &PagePowerUp::OnClickBtnReset);
}

// Returns pointers to the table's rows, not copies. A row qualifies by its own flag or by an
// achievement reward of the power-up kind with its id.
std::vector<const cfgs::PowerUp*> PagePowerUp::ListedRows() {
    std::vector<const cfgs::PowerUp*> rows;
    const AchMgr& ach = AchMgr::Instance();
    for (const cfgs::PowerUp& row : cfgs::LmCfgUtils::Tables().TbPowerUp.DataList())
        if (row.Unlocked || ach.IsUnlocked(cfgs::EAchRewardType::PowerUp, row.Id)) rows.push_back(&row);
    return rows;
}

void PagePowerUp::OnEnable() {
    LmEventMgr& events = LmEventMgr::Instance();
    // The last argument marks each handler as this page's, which lets OnDisable drop all four with
    // one TargetOff.
    events.On(AdEvent(), LmBind(this, &PagePowerUp::_onAd), this);
    events.On(GoldEvent(), LmBind(this, &PagePowerUp::_onGold), this);
    events.On(SelectPowerUpEvent, LmBind(this, &PagePowerUp::_onSelectPowerUp), this);
    events.On("UpdateLang", LmBind(this, &PagePowerUp::_onUpdateLang), this);
}

void PagePowerUp::_onUpdateLang(LmEventArgs&) { _updateInfo(); }

void PagePowerUp::OnDisable() { LmEventMgr::Instance().TargetOff(this); }

void PagePowerUp::Start() {
    LmPage::Start();
    LmAudioMgr::Instance().PlayBgm(BgmPowerUp, true);
    LmEventArgs none;
    // Called by hand for the first display, since the gold event comes only with a change.
    _onGold(none);
    LmVirtualList* list = vList.Get();
    if (!list) return;
    std::vector<std::any> data;
    // Stored in the std::any as const cfgs::PowerUp*, the exact type a reader has to cast to.
    for (const cfgs::PowerUp* row : ListedRows()) data.emplace_back(row);
    engine::Ref<PagePowerUp> self(this);
    // Selects the first entry once the list has made its entries. The page is held by a Ref and
    // checked again, in case it has gone by then; with an empty list nothing is selected and the
    // panel stays as it was.
    list->Init(std::move(data), [self] {
        PagePowerUp* page = self.Get();
        if (!page || !page->vList || page->vList->Items.empty()) return;
        page->_select(dynamic_cast<PowerUpItem*>(page->vList->Items.front().Get()));
    });
}

void PagePowerUp::_onSelectPowerUp(LmEventArgs& args) {
    if (args.empty()) return;
    // The pointer form of any_cast gives null for a payload of another type, so such an event is
    // ignored instead of throwing.
    const auto* item = std::any_cast<engine::Ref<PowerUpItem>>(&args[0]);
    if (item && item->Get()) _select(item->Get());
}

void PagePowerUp::_select(PowerUpItem* item) {
    if (!item || !item->Cfg) return;
    // The row is copied out of the entry because a scrolled list may give that entry another row.
    _selectedCfg = item->Cfg;
    if (LmVirtualList* list = vList.Get()) list->SetSelected(item->DataIdx);
    _updateInfo();
}

// Looks for the entry whose data index is the selected one. It returns null when no present entry
// carries that index, so callers must check.
PowerUpItem* PagePowerUp::SelectedEntry() const {
    const LmVirtualList* list = vList.Get();
    if (!list) return nullptr;
    for (const auto& ref : list->Items)
        if (auto* item = dynamic_cast<PowerUpItem*>(ref.Get()); item && item->DataIdx == list->SelectedIdx()) return item;
    return nullptr;
}

void PagePowerUp::_updateInfo() {
    const cfgs::PowerUp* row = _selectedCfg;
    if (!row) return;
    if (engine::ui::Image* icon = imgIcon.Get()) LmResUtils::SetImgFromAtlas(icon, CommonAtlas, row->Res, true);
    if (engine::ui::Text* name = textName.Get()) name->SetText(LmI18NMgr::Str(row->Name));
    if (engine::ui::Text* desc = textDesc.Get()) desc->SetText(LmI18NMgr::Str(row->Desc));
    PowerUpMgr& powerUps = PowerUpMgr::Instance();
    const int32_t curLv = powerUps.GetCurLv(row->Id);
    engine::Node* button = btnPowerUp.Get();
    // At the last level the method stops before the price, so _cost and the price text keep their
    // former values behind the hidden button.
    if (curLv >= row->MaxLv) {
        if (button) button->SetActive(false);
        return;
    }
    // Needed after a reset, or when the row selected before was at its last level.
    if (button) button->SetActive(true);
    _cost = powerUps.CalcPrice(*row, curLv);
    if (engine::ui::Text* price = textPrice.Get()) price->SetText(std::to_string(_cost));
    _colourPrice();
}

// Having exactly the price is enough: with 100 gold a price of 100 is white and 101 is red.
void PagePowerUp::_colourPrice() {
    if (engine::ui::Text* price = textPrice.Get())
        price->Tint = BagMgr::Instance().GetItemNum(BagMgr::GoldId) >= _cost ? GameColor::White : GameColor::Red;
}

void PagePowerUp::_onGold(LmEventArgs&) {
    if (engine::ui::Text* gold = textGold.Get()) gold->SetText(std::to_string(BagMgr::Instance().GetItemNum(BagMgr::GoldId)));
    _colourPrice();
}

// Without a price text the answer is no, and nothing can be bought.
bool PagePowerUp::PriceAffordable() const {
    const engine::ui::Text* price = textPrice.Get();
    return price && GameColor::Same(price->Tint, GameColor::White);
}

void PagePowerUp::OnClickBtnPowerUp() {
    const cfgs::PowerUp* row = _selectedCfg;
    PowerUpMgr& powerUps = PowerUpMgr::Instance();
    // At the last level there is nothing to buy (the button has gone).
    if (!row || powerUps.GetCurLv(row->Id) >= row->MaxLv) return;
    if (!PriceAffordable()) {
        LmUiMgr::Instance().ShowTipsBar(LmI18NMgr::Str("金币不足"), 2);
        return;
    }
    // One copy serves both the deduction and the upgrade, so the two amounts agree whatever the
    // handlers of the gold change do to the page.
    const int32_t cost = _cost;
    BagMgr::Instance().UpdateItemNum(BagMgr::GoldId, -cost);
    powerUps.PowerUp(*row, cost);
    LmAudioMgr::Instance().PlaySound(SoundFix);
    // Has to follow PowerUp, as it reads the new level to find the next price or hide the button.
    _updateInfo();
    if (PowerUpItem* item = SelectedEntry()) item->RefreshLv();
    LmReportMgr::Instance().OnEvent("强化", {{"强化id", row->Id}});
}

// Asks for the video and nothing more; the reset waits for the ad event and happens in _onAd.
void PagePowerUp::OnClickBtnReset() { LmAdMgr::Instance().RewardVideo(ResetAdId, {}); }

// Every present entry is refreshed, as a reset can change any row's level, while a purchase
// touches just the selected one. The selection stays, and its button returns if it had gone.
void PagePowerUp::_onAd(LmEventArgs&) {
    PowerUpMgr::Instance().Reset();
    LmAudioMgr::Instance().PlaySound(SoundFix);
    _updateInfo();
    if (const LmVirtualList* list = vList.Get())
        for (const auto& ref : list->Items)
            if (auto* item = dynamic_cast<PowerUpItem*>(ref.Get())) item->RefreshLv();
}

// The music is changed here and not in OnDisable, so disabling the page by another route leaves
// the shop's music playing.
void PagePowerUp::OnClickBtnClose() {
    LmPage::OnClickBtnClose();
    LmAudioMgr& audio = LmAudioMgr::Instance();
    audio.StopBgm();
    audio.PlayBgm(PageHome::BgmHome, true);
}
