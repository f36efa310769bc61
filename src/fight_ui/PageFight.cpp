/*
 * Draws the fight's HUD from the managers' current values. Events only say that something changed:
 * the handlers for experience, kills and gold ignore their arguments and read the figure again.
 * The bag events are the exception, since they carry the id whose icon is added or removed. Icons
 * load asynchronously and enter _bagItemDict only once they are ready. OnEnable and OnDisable pair
 * the registrations, and Update polls for a pause each frame.
 */
#include "fight_ui/PageFight.h"

#include <any>
#include <string>

#include "engine/core/Node.h"
#include "fight/FightMgr.h"
#include "fight/TankCtrl.h"
#include "fight/monsters/MonsterMgr.h"
#include "fight/pickups/PickupMgr.h"
#include "fight/weapons/WeaponCtrl.h"
#include "fight_ui/FightPauseMgr.h"
#include "framework/events/LmDelegate.h"
#include "framework/events/LmEventMgr.h"
#include "framework/events/LmTimerExt.h"
#include "framework/i18n/LmI18NMgr.h"
#include "framework/res/LmResUtils.h"
#include "framework/ui/LmEUiLayer.h"
#include "framework/ui/LmUiMgr.h"
#include "framework/utils/LmStrUtils.h"
#include "framework/utils/LmTimeFormat.h"

namespace {

// The id an "AddBagItem" or "EvoWeapon" event carries, or nothing.
std::optional<int32_t> IdArgument(const LmEventArgs& args) {
    if (args.empty()) return std::nullopt;
    // The pointer form of any_cast gives null for another type instead of throwing. The match is
    // exact, so an id sent as a 64-bit integer would be ignored.
    if (const auto* id = std::any_cast<int32_t>(&args[0])) return *id;
    return std::nullopt;
}

}  // namespace

void PageFight::Reflect(engine::ClassBuilder<PageFight>& c) {
    c.Base("LmPage")
        .Field("imgExp", &PageFight::imgExp)
        .Field("textLv", &PageFight::textLv)
        .Field("textTime", &PageFight::textTime)
        .Field("textKill", &PageFight::textKill)
        .Field("textGold", &PageFight::textGold)
        .Field("layoutWeapon", &PageFight::layoutWeapon)
        .Field("layoutItem", &PageFight::layoutItem)
        .Method("OnClickBtnPause", &PageFight::OnClickBtnPause)
        .Method("UpdateTime", &PageFight::UpdateTime);
}

// Weapons the tank already holds get their icons here; later ones come through "AddBagItem".
void PageFight::Start() {
    LmPage::Start();
    // Accessories carried at this moment get no icon here: they arrive by "AddBagItem".
    if (TankCtrl* tank = FightMgr::Instance().TankCtrl.Get())
        for (const auto& weapon : tank->WeaponList)
            if (const WeaponCtrl* w = weapon.Get()) engine::Spawn(_createIcon(w->WeaponId()));
}

void PageFight::OnEnable() {
    // The page is passed as the target here and to each On call below, which is what lets
    // OnDisable drop them all without keeping handles.
    LmTimerExt::Schedule(this, LmBind(this, &PageFight::UpdateTime), 1, -1, 0);
    LmEventMgr& events = LmEventMgr::Instance();
    events.On("UpdateExp", LmBind(this, &PageFight::_onUpdateExp), this);
    events.On("UpdateKill", LmBind(this, &PageFight::_onUpdateKill), this);
    events.On("UpdateGold", LmBind(this, &PageFight::_onUpdateGold), this);
    events.On("AddBagItem", LmBind(this, &PageFight::_onAddBagItem), this);
    events.On("EvoWeapon", LmBind(this, &PageFight::_onEvoWeapon), this);
    // The level badge is written here, not by a localised text: a new language rewrites it.
    events.On("UpdateLang", LmBind(this, &PageFight::_onUpdateLang), this);
    // Fills the badge at once instead of waiting for the first experience event.
    _showLv();
}

void PageFight::OnDisable() {
    LmTimerExt::UnscheduleAllCallbacks(this);
    LmEventMgr::Instance().TargetOff(this);
}

void PageFight::Update() { FightPauseMgr::Instance().PollInput(); }

void PageFight::UpdateTime() {
    engine::ui::Text* text = textTime.Get();
    if (!text) return;
    // The fight clock counts two units a second and the cast drops the fraction: 125 units give 62
    // seconds, shown as 01:02.
    const auto seconds = static_cast<long>(FightMgr::Instance().FightTime * 0.5f);
    text->SetText(LmStrUtils::FormatTime(seconds, LmTimeFormat::MmSs));
}

// Opens the popup directly, without going through FightPauseMgr::CanOpen.
void PageFight::OnClickBtnPause() { LmUiMgr::Instance().AddUI(PopupPause, LmEUiLayer::Popup); }

void PageFight::_onUpdateExp(LmEventArgs&) {
    TankCtrl* tank = FightMgr::Instance().TankCtrl.Get();
    if (!tank || !tank->Data) return;
    const TankData& data = *tank->Data;
    // A threshold of 0 or less shows an empty bar instead of dividing by it.
    if (engine::ui::Image* bar = imgExp.Get()) bar->SetFillAmount(data.LvUpExp > 0 ? data.CurExp / data.LvUpExp : 0);
    _showLv();
}

void PageFight::_onUpdateLang(LmEventArgs&) { _showLv(); }

void PageFight::_showLv() {
    TankCtrl* tank = FightMgr::Instance().TankCtrl.Get();
    const int32_t lv = tank && tank->Data ? tank->Data->Lv : 1;
    if (engine::ui::Text* text = textLv.Get()) text->SetText(LmI18NMgr::Instance().Format("等级#0", {std::to_string(lv)}));
}

void PageFight::_onUpdateKill(LmEventArgs&) {
    if (engine::ui::Text* text = textKill.Get()) text->SetText(std::to_string(MonsterMgr::Instance().KillCount()));
}

void PageFight::_onUpdateGold(LmEventArgs&) {
    if (engine::ui::Text* text = textGold.Get()) text->SetText(std::to_string(PickupMgr::Instance().Gold()));
}

void PageFight::_onAddBagItem(LmEventArgs& args) {
    if (auto id = IdArgument(args)) engine::Spawn(_createIcon(*id));
}

// Takes away the icon filed under the event's id. An event without an id, or with one that has no
// entry, changes nothing.
void PageFight::_onEvoWeapon(LmEventArgs& args) {
    auto id = IdArgument(args);
    if (!id) return;
    auto it = _bagItemDict.find(*id);
    if (it == _bagItemDict.end()) return;
    // The component may already be gone, but its entry is erased either way.
    if (BagItem* icon = it->second.Get()) icon->GetNode()->Destroy();
    _bagItemDict.erase(it);
}

BagItem* PageFight::IconOf(int32_t id) const {
    auto it = _bagItemDict.find(id);
    // Null also covers an entry whose icon has since been destroyed.
    return it == _bagItemDict.end() ? nullptr : it->second.Get();
}

engine::Task<void> PageFight::_createIcon(int32_t id) {
    // Taken before the wait, because the page may be destroyed while the coroutine is suspended.
    // After it, members are reached only through self.
    engine::Ref<PageFight> self(this);
    // For example, 1001 goes to the weapon row and 3001 to the accessory row. Without that row in
    // the template, no icon is made.
    engine::Node* row = (IsWeaponId(id) ? layoutWeapon : layoutItem).Get();
    if (!row) co_return;
    engine::Ref<engine::Node> node = co_await LmResUtils::Instantiate(BagItem::Prefab, row);
    // The page may have closed while the icon loaded; the icon went with its row then.
    if (!self || !node) co_return;
    BagItem* icon = node->GetComponent<BagItem>();
    if (!icon) co_return;
    icon->Init(id);
    // Filed only after Init, so IconOf never returns an icon that has not been set up.
    self->_bagItemDict[id] = engine::Ref<BagItem>(icon);
}
