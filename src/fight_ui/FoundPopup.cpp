/*
 * Gives the discovery popups a common open and close: Start holds the fight and plays the jingle,
 * and OnDestroy asks FightPopups to resume it. A popup that starts after the fight is over removes
 * itself before holding anything.
 */
#include "fight_ui/FoundPopup.h"

#include "engine/core/ComponentRegistry.h"
#include "fight/FightMgr.h"
#include "fight/FightPopups.h"
#include "fight_ui/PopupFuncItem.h"
#include "fight_ui/PopupMapItem.h"
#include "fight_ui/PopupMapTank.h"
#include "framework/audio/LmAudioMgr.h"
#include "framework/ui/LmUiMgr.h"

void FoundPopup::RegisterAll() {
    engine::ComponentRegistry::Register<PopupFuncItem>("PopupFuncItem");
    engine::ComponentRegistry::Register<PopupMapItem>("PopupMapItem");
    engine::ComponentRegistry::Register<PopupMapTank>("PopupMapTank");
}

void FoundPopup::Awake() {
    LmPopup::Awake();
    ClickAction = LmEPageClickAction::Block;  // only its own buttons close it
}

void FoundPopup::Start() {
    // Arrived after the fight ended: nothing to offer any more.
    if (FightMgr::Instance().GameOver) return LmUiMgr::Instance().RemoveUI(Prefab(), false);
    LmPopup::Start();
    FightPopups::HoldFight();
    LmAudioMgr::Instance().PlaySound(Sound);
}

void FoundPopup::OnDestroy() {
    LmPopup::OnDestroy();
    // The jingle is stopped only when ResumeFight reports true, so it plays on when the fight
    // stays held.
    if (FightPopups::ResumeFight(Prefab())) LmAudioMgr::Instance().StopSound(Sound);
}
