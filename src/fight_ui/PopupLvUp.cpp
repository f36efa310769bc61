/*
 * Offers level-up cards and redraws them until no level-up is pending or no choice is left. Init
 * fills the row and sets the refresh button; after that both a watched ad and Next go through
 * _random, which asks RogueMgr for new ids and either refills the row or closes the popup. The
 * fight is held in Start and released in OnDestroy, so whichever way the popup goes, the release
 * follows. A close asked for during the opening fade is remembered in _closing and finished by
 * Update.
 */
#include "fight_ui/PopupLvUp.h"

#include <string>

#include "fight/FightMgr.h"
#include "fight/FightPopups.h"
#include "fight/RogueMgr.h"
#include "fight/TankCtrl.h"
#include "fight_ui/LvUpItem.h"
#include "framework/audio/LmAudioMgr.h"
#include "framework/events/LmDelegate.h"
#include "framework/events/LmEventMgr.h"
#include "framework/i18n/LmI18NMgr.h"
#include "framework/res/LmResUtils.h"
#include "framework/ui/LmUiMgr.h"
#include "sdk/ad/LmAdMgr.h"

namespace {

// The ad's reward arrives as an event named after the ad id: with RefreshAdId 3 the name is
// "AD_3". OnEnable listens for this name.
std::string AdEvent() { return "AD_" + std::to_string(PopupLvUp::RefreshAdId); }

}  // namespace

void PopupLvUp::Reflect(engine::ClassBuilder<PopupLvUp>& c) {
    c.Base("LmPopup")
        .Field("layout", &PopupLvUp::layout)
        .Field("btnRefresh", &PopupLvUp::btnRefresh)
        .Field("textRefreshTimes", &PopupLvUp::textRefreshTimes)
        .Method("OnClickBtnRefresh", &PopupLvUp::OnClickBtnRefresh);
}

void PopupLvUp::Awake() {
    LmPopup::Awake();
    ClickAction = LmEPageClickAction::Block;  // taps beside the cards do nothing
}

void PopupLvUp::Start() {
    // Arrived after the fight ended (a level reached in its last frame): nothing to offer.
    if (FightMgr::Instance().GameOver) return LmUiMgr::Instance().RemoveUI(ILvUpPopup::Prefab, false);
    LmPopup::Start();
    FightPopups::HoldFight();
    LmAudioMgr::Instance().PlaySound(Sound);
}

void PopupLvUp::OnEnable() { LmEventMgr::Instance().On(AdEvent(), LmBind(this, &PopupLvUp::_onAd), this); }

void PopupLvUp::OnDisable() { LmEventMgr::Instance().TargetOff(this); }

void PopupLvUp::OnDestroy() {
    LmPopup::OnDestroy();
    LmAudioMgr::Instance().StopSound(Sound);
    FightPopups::ResumeFight(ILvUpPopup::Prefab);
}

void PopupLvUp::Init(const std::vector<int32_t>& itemList) {
    _initList(itemList);
    _initBtnState();
}

void PopupLvUp::_initList(const std::vector<int32_t>& itemList) {
    engine::Node* row = layout.Get();
    if (!row) return;
    // The old cards go before the new ones are requested, so a redraw replaces the row's content
    // instead of adding to it.
    for (int i = 0; i < row->ChildCount(); ++i) row->Child(i)->Destroy();
    for (int32_t id : itemList) engine::Spawn(_createCard(layout, id));
}

engine::Task<void> PopupLvUp::_createCard(engine::Ref<engine::Node> row, int32_t id) {
    engine::Ref<engine::Node> node = co_await LmResUtils::Instantiate(LvUpItem::Prefab, row.Get());
    // A card that arrives after its popup closed went with its row.
    if (!node) co_return;
    if (LvUpItem* card = node->GetComponent<LvUpItem>()) card->Init(id);
}

void PopupLvUp::_initBtnState() {
    engine::Node* button = btnRefresh.Get();
    if (!button) return;
    const int32_t left = RogueMgr::Instance().LeftRefreshTimes;
    button->SetActive(left >= 1);
    // The count left fills #0: the text is built with 2 at first and with 1 after one refresh. At
    // 0 the button is hidden and the label is left alone.
    if (left >= 1)
        if (engine::ui::Text* label = textRefreshTimes.Get()) label->SetText(LmI18NMgr::Instance().Format("刷新(#0/2)", {std::to_string(left)}));
}

void PopupLvUp::Close() {
    if (_closing) return;
    _closing = true;
    if (engine::Node* row = layout.Get())
        for (int i = 0; i < row->ChildCount(); ++i)
            if (LvUpItem* card = row->Child(i)->GetComponent<LvUpItem>(); card && card->btn)
                card->btn->SetInteractable(false);
    if (IsFading()) return;  // Update closes once the opening fade is over
    // Cleared before the removal so that Update, which acts on this flag, does not ask for the
    // same removal again when the closing fade ends.
    _closing = false;
    LmUiMgr::Instance().RemoveUI(ILvUpPopup::Prefab, true);
}

void PopupLvUp::Update() {
    // The opening fade has ended: the close it would have dropped happens now.
    if (_closing && !IsFading()) {
        _closing = false;
        LmUiMgr::Instance().RemoveUI(ILvUpPopup::Prefab, true);
    }
}

// Starting the video changes nothing yet; the cards and the count change in _onAd when the reward
// event comes.
void PopupLvUp::OnClickBtnRefresh() { LmAdMgr::Instance().RewardVideo(RefreshAdId, {}); }

void PopupLvUp::_onAd(LmEventArgs&) {
    _random();
    RogueMgr::Instance().LeftRefreshTimes -= 1;
    _initBtnState();
}

void PopupLvUp::_random() {
    std::vector<int32_t> list = RogueMgr::Instance().GetLvUpIdList();
    if (list.empty()) {
        // With no choice left to offer, the pending level-ups are dropped, so none stays waiting
        // for cards that cannot be drawn.
        if (TankCtrl* tank = FightMgr::Instance().TankCtrl.Get(); tank && tank->Data) tank->Data->LvUpCount = 0;
        LmUiMgr::Instance().RemoveUI(ILvUpPopup::Prefab, true);
        return;
    }
    _initList(list);
}

void PopupLvUp::Next() {
    // Stopped first so that the sound starts afresh if the previous one is still playing.
    LmAudioMgr::Instance().StopSound(Sound);
    LmAudioMgr::Instance().PlaySound(Sound);
    // The level-up just used is taken off before the redraw: from 3 pending, 2 remain while the
    // new cards show.
    if (TankCtrl* tank = FightMgr::Instance().TankCtrl.Get(); tank && tank->Data) tank->Data->LvUpCount -= 1;
    _random();
}
