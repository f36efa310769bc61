/*
 * Runs the page on which a tank is looked at, bought and taken into a fight. Init stores the level
 * and fills the list, whose callback selects the first entry; later selections arrive as events
 * from the entries. Both paths end in _select, which records the row in _selectedCfg and redraws
 * the panel through _updateInfo as locked, owned or for sale. The two action buttons work from
 * _selectedCfg and check ownership again instead of relying on which button is visible. Animation
 * controllers load in a coroutine that may finish after the selection has moved on or the page has
 * gone.
 */
#include "meta/tank_ui/PageTank.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/AnimatorController.h"
#include "engine/task/TaskScheduler.h"
#include "fight/FightMgr.h"
#include "framework/audio/LmAudioMgr.h"
#include "framework/events/LmDelegate.h"
#include "framework/events/LmEventMgr.h"
#include "framework/i18n/LmI18NMgr.h"
#include "framework/res/LmResUtils.h"
#include "framework/ui/LmEUiLayer.h"
#include "framework/ui/LmUiMgr.h"
#include "framework/ui/LmUiParts.h"
#include "meta/AchMgr.h"
#include "meta/BagMgr.h"
#include "meta/TankMgr.h"
#include "meta/common/GameColor.h"
#include "meta/home/PageHome.h"
#include "meta/home/PageLevel.h"
#include "meta/tank_ui/TankItem.h"
#include "tables/Book.h"
#include "tables/Level.h"
#include "tables/LmCfgUtils.h"
#include "tables/Tank.h"

namespace {

constexpr engine::Color Black{0, 0, 0, 1};

std::string ItemEvent(int32_t itemId) { return "UpdateItemNum" + std::to_string(itemId); }

using lmui::SetText;

void SetShown(const engine::Ref<engine::Node>& node, bool shown) {
    if (engine::Node* n = node.Get()) n->SetActive(shown);
}

}  // namespace

void PageTank::Reflect(engine::ClassBuilder<PageTank>& c) {
    c.Base("LmPage")
        .Field("vList", &PageTank::vList)
        .Field("textGold", &PageTank::textGold)
        .Field("textEnergy", &PageTank::textEnergy)
        .Field("imgTank", &PageTank::imgTank)
        .Field("anim", &PageTank::anim)
        .Field("imgLock", &PageTank::imgLock)
        .Field("imgInfoBg", &PageTank::imgInfoBg)
        .Field("textName", &PageTank::textName)
        .Field("textDesc", &PageTank::textDesc)
        .Field("textWeaponName", &PageTank::textWeaponName)
        .Field("imgWeaponIcon", &PageTank::imgWeaponIcon)
        .Field("btnYes", &PageTank::btnYes)
        .Field("textCostEnergy", &PageTank::textCostEnergy)
        .Field("btnBuy", &PageTank::btnBuy)
        .Field("textPrice", &PageTank::textPrice)
        .Method("Init", &PageTank::Init)
        .Method("OnClickBtnBuy", &PageTank::OnClickBtnBuy)
        .Method("OnClickBtnYes", &PageTank::OnClickBtnYes);
}

// The level is captured by value because the callback may run after Open has returned. Without a
// node or a PageTank on it, nothing is initialised.
void PageTank::Open(int32_t level) {
    LmUiMgr::Instance().AddUI(Prefab, LmEUiLayer::Base, [level](engine::Node* node) {
        if (PageTank* page = node ? node->GetComponent<PageTank>() : nullptr) page->Init(level);
    });
}

// Either source is enough to unlock. Unlocked does not mean owned: an unlocked tank that TankMgr
// does not have yet is shown for sale.
bool PageTank::IsLocked(const cfgs::Tank& row) {
    return !row.Unlocked && !AchMgr::Instance().IsUnlocked(cfgs::EAchRewardType::Tank, row.Id);
}

void PageTank::Awake() {
    LmPage::Awake();
    // The picture plays the tank's animation: frames go to the image, also while paused.
    if (engine::Animator* a = anim.Get()) {
        a->SetUseUnscaledTime(true);
        // The lambda holds the image's Ref instead of the page and tests it at each frame, so a
        // frame without an image is dropped.
        a->SpriteTarget = [target = imgTank](const engine::SpritePtr& sprite) {
            if (engine::ui::Image* img = target.Get()) img->SetSprite(sprite);
        };
    }
}

void PageTank::OnEnable() {
    LmEventMgr& events = LmEventMgr::Instance();
    // Each handler is registered with this as its target, which lets OnDisable remove them all
    // with one TargetOff.
    events.On(SelectTankEvent, LmBind(this, &PageTank::_onSelectTank), this);
    events.On(ItemEvent(BagMgr::GoldId), LmBind(this, &PageTank::_onGold), this);
    events.On(ItemEvent(BagMgr::EnergyId), LmBind(this, &PageTank::_onEnergy), this);
    events.On("UpdateLang", LmBind(this, &PageTank::_onUpdateLang), this);
}

void PageTank::_onUpdateLang(LmEventArgs&) {
    const cfgs::Tank* row = _selectedCfg;
    if (!row || IsLocked(*row)) return;
    SetText(textName, LmI18NMgr::Str(row->Name));
    SetText(textDesc, LmI18NMgr::Str(row->Desc));
    _showWeapon(*row);
}

void PageTank::OnDisable() { LmEventMgr::Instance().TargetOff(this); }

void PageTank::Init(int32_t level) {
    _level = level;
    if (engine::ui::Image* bg = imgInfoBg.Get())
        LmResUtils::SetImgFromAtlas(bg, TankAtlas, "level_" + std::to_string(level), true);
    // The handlers read the amounts from the bag and ignore their arguments, so an empty list is
    // enough to draw the first values.
    LmEventArgs none;
    _onGold(none);
    _onEnergy(none);
    SetText(textCostEnergy, std::to_string(FightEnergy));
    LmVirtualList* list = vList.Get();
    if (!list) return;
    std::vector<std::any> data;
    // Each element is a const cfgs::Tank* into the table, the exact type TankItem::UpdateData
    // casts to. The rows are not copied, so the table must stay loaded while the list uses them.
    for (const cfgs::Tank& row : cfgs::LmCfgUtils::Tables().TbTank.DataList()) data.emplace_back(&row);
    engine::Ref<PageTank> self(this);
    // Until this callback runs, _selectedCfg is null and both action buttons do nothing. An empty
    // list passes nullptr, which _select ignores.
    list->Init(std::move(data), [self] {
        PageTank* page = self.Get();
        if (!page || !page->vList) return;
        page->_select(page->vList->Items.empty() ? nullptr : dynamic_cast<TankItem*>(page->vList->Items.front().Get()));
    });
}

void PageTank::_onSelectTank(LmEventArgs& args) {
    if (args.empty()) return;
    // The pointer form of any_cast gives nullptr on another type instead of throwing, so an event
    // with a different argument is ignored.
    const auto* item = std::any_cast<engine::Ref<TankItem>>(&args[0]);
    if (item && item->Get()) _select(item->Get());
}

void PageTank::_select(TankItem* item) {
    if (!item || !item->Cfg) return;
    // The row is kept, not the entry: the list may later reuse the entry for another tank.
    _selectedCfg = item->Cfg;
    if (LmVirtualList* list = vList.Get()) list->SetSelected(item->DataIdx);
    _updateInfo();
}

TankItem* PageTank::SelectedEntry() const {
    const LmVirtualList* list = vList.Get();
    if (!list) return nullptr;
    // Matching goes by data index, since an item's place in Items says nothing certain about the
    // row it shows.
    for (const auto& ref : list->Items)
        if (auto* item = dynamic_cast<TankItem*>(ref.Get()); item && item->DataIdx == list->SelectedIdx()) return item;
    return nullptr;
}

void PageTank::_onGold(LmEventArgs&) { SetText(textGold, std::to_string(BagMgr::Instance().GetItemNum(BagMgr::GoldId))); }

void PageTank::_onEnergy(LmEventArgs&) {
    const int32_t energy = BagMgr::Instance().GetItemNum(BagMgr::EnergyId);
    SetText(textEnergy, std::to_string(energy));
    // With FightEnergy at 6 this is the same limit as in OnClickBtnYes: 6 gives white, 5 gives
    // red.
    if (engine::ui::Text* cost = textCostEnergy.Get()) cost->Tint = energy > FightEnergy - 1 ? GameColor::White : GameColor::Red;
}

// _price and the price text keep the values of the last tank for sale; OnClickBtnBuy refuses a
// locked row by itself.
void PageTank::_showLocked() {
    SetShown(imgLock, true);
    if (engine::ui::Image* img = imgTank.Get()) img->GetNode()->SetActive(false);
    SetText(textName, "???");
    SetText(textDesc, "???");
    if (engine::ui::Image* icon = imgWeaponIcon.Get()) icon->GetNode()->SetActive(false);
    SetText(textWeaponName, "???");
    SetShown(btnYes, false);
    SetShown(btnBuy, false);
}

void PageTank::_showWeapon(const cfgs::Tank& row) {
    // Only the first weapon is shown. A tank without weapons, or one whose weapon has no Book row,
    // gets a hidden icon and an empty name.
    const cfgs::Book* book = row.Weapons.empty() ? nullptr : cfgs::LmCfgUtils::Tables().TbBook.Find(row.Weapons[0]);
    engine::ui::Image* icon = imgWeaponIcon.Get();
    if (icon) icon->GetNode()->SetActive(book != nullptr);
    if (!book) {
        SetText(textWeaponName, "");
        return;
    }
    if (icon) LmResUtils::SetImgFromAtlas(icon, CommonAtlas, book->Icon, true);
    SetText(textWeaponName, LmI18NMgr::Str(book->Name));
}

void PageTank::_updateInfo() {
    const cfgs::Tank* row = _selectedCfg;
    if (!row) return;
    if (IsLocked(*row)) return _showLocked();
    SetShown(imgLock, false);
    engine::ui::Image* img = imgTank.Get();
    if (img) img->GetNode()->SetActive(true);
    SetText(textName, LmI18NMgr::Str(row->Name));
    SetText(textDesc, LmI18NMgr::Str(row->Desc));
    _showWeapon(*row);
    if (img) {
        img->SetSprite(nullptr);  // the last tank's frame must not linger while this one loads
        LmResUtils::SetImgAsync(img, TankItem::PicturePath(row->Id), true);
    }
    engine::Animator* a = anim.Get();
    if (TankMgr::Instance().HasTank(row->Id)) {
        if (img) img->Tint = GameColor::White;
        SetShown(btnYes, true);
        SetShown(btnBuy, false);
        if (a) {
            // Dropping the old controller first keeps the previous tank's animation off the new
            // picture. The animator must be enabled before the load starts, because _loadAnim
            // gives up on a disabled one.
            a->SetController(nullptr);
            a->SetEnabled(true);
            engine::Spawn(_loadAnim(engine::Ref<PageTank>(this), row->Id));
        }
        return;
    }
    // For sale: the black tint leaves only a silhouette. Disabling the animator also turns away a
    // load that is still under way.
    if (img) img->Tint = Black;
    SetShown(btnYes, false);
    SetShown(btnBuy, true);
    if (a) {
        a->SetEnabled(false);
        a->SetController(nullptr);
    }
    // The price is stored so that the purchase charges the same number the panel shows. With a
    // price of 500, 499 gold shows red and 500 shows white.
    _price = TankMgr::Instance().GetPrice(row->Price);
    SetText(textPrice, std::to_string(_price));
    if (engine::ui::Text* price = textPrice.Get())
        price->Tint = BagMgr::Instance().GetItemNum(BagMgr::GoldId) < _price ? GameColor::Red : GameColor::White;
}

std::string PageTank::AnimPath(int32_t tankId) {
    return "Assets/Anims/TankUI/" + std::to_string(tankId) + "_1/AnimCtrl.controller";
}

// Static and given a Ref, because the page can be destroyed while the load is awaited; a plain
// this could dangle after the co_await.
engine::Task<void> PageTank::_loadAnim(engine::Ref<PageTank> self, int32_t tankId) {
    std::shared_ptr<const engine::AnimatorController> ctrl =
        co_await LmResUtils::Load<engine::AnimatorController>(AnimPath(tankId));
    PageTank* page = self.Get();
    // Only for the tank still shown, and still owned-looking: a later selection wins.
    const bool current = page && !page->GetNode()->IsDestroying() && page->_selectedCfg &&
                         page->_selectedCfg->Id == tankId && TankMgr::Instance().HasTank(tankId);
    engine::Animator* a = current ? page->anim.Get() : nullptr;
    // If tank 1 finishes loading after tank 2 was selected, the ids differ and a is null, so the
    // controller is released here unused.
    if (!ctrl || !a || !a->Enabled()) {
        LmResUtils::Release(ctrl);
        co_return;
    }
    // The page holds one controller at a time. The previous one is released before its pointer is
    // overwritten, and OnDestroy releases the last.
    LmResUtils::Release(page->_animCtrl);
    page->_animCtrl = ctrl;
    a->SetController(ctrl);
}

void PageTank::OnDestroy() {
    LmPage::OnDestroy();
    LmResUtils::Release(_animCtrl);
    _animCtrl.reset();
}

// False without a price text, so nothing can be bought then.
bool PageTank::PriceAffordable() const {
    const engine::ui::Text* price = textPrice.Get();
    return price && GameColor::Same(price->Tint, GameColor::White);
}

void PageTank::OnClickBtnBuy() {
    const cfgs::Tank* row = _selectedCfg;
    // Bought already (a second tap on its way) or not for sale: nothing to pay for.
    if (!row || IsLocked(*row) || TankMgr::Instance().HasTank(row->Id)) return;
    if (!PriceAffordable()) {
        LmUiMgr::Instance().ShowTipsBar(LmI18NMgr::Str("金币不足"), 2);
        return;
    }
    // The stored price is charged, not one worked out again at the tap.
    BagMgr::Instance().UpdateItemNum(BagMgr::GoldId, -_price);
    TankMgr::Instance().BuyTank(row->Id);
    if (engine::ui::Image* img = imgTank.Get()) img->Tint = GameColor::White;
    SetShown(btnYes, true);
    SetShown(btnBuy, false);
    // No entry is found when the tank has scrolled away; UpdateData then sets the colour when the
    // tank is shown again.
    if (TankItem* item = SelectedEntry()) item->SetOwnedLook(true);
}

void PageTank::OnClickBtnYes() {
    const cfgs::Tank* row = _selectedCfg;
    if (_starting || !row || !TankMgr::Instance().HasTank(row->Id)) return;
    // A level without a row would take the energy and every screen and start nothing.
    if (!cfgs::LmCfgUtils::Tables().TbLevel.Find(_level)) {
        engine::Log::Warning("PageTank: there is no level " + std::to_string(_level) + " to fight on");
        return;
    }
    BagMgr& bag = BagMgr::Instance();
    // Checked before anything is torn down, so with 5 energy the page stays open under the popup;
    // with exactly 6 the fight starts and 0 is left.
    if (bag.GetItemNum(BagMgr::EnergyId) < FightEnergy) {
        LmUiMgr::Instance().AddUI(PopupNoEnergyPrefab, LmEUiLayer::Popup);
        return;
    }
    // The page goes at the end of this frame: a second tap before then starts nothing.
    _starting = true;
    LmAudioMgr::Instance().StopBgm();
    // The row belongs to the tables and the page lives until the end of the frame, so row and
    // _level can still be read below.
    LmUiMgr::Instance().RemoveAllUI();
    bag.UpdateItemNum(BagMgr::EnergyId, -FightEnergy);
    FightMgr::Start(row, _level);
}

// The home music starts again only when no level page is open to go back to.
void PageTank::OnClickBtnClose() {
    LmPage::OnClickBtnClose();
    if (LmUiMgr::Instance().GetUI(PageLevel::Prefab)) return;  // its music goes on
    LmAudioMgr& audio = LmAudioMgr::Instance();
    audio.StopBgm();
    audio.PlayBgm(PageHome::BgmHome, true);
}
