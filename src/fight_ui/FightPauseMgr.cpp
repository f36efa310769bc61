#include "fight_ui/FightPauseMgr.h"

#include "engine/render/Input.h"
#include "fight/FightMgr.h"
#include "fight_ui/PopupPause.h"
#include "framework/ui/LmEUiLayer.h"
#include "framework/ui/LmUiMgr.h"
#include "meta/OptionsMgr.h"
#include "meta/options/PopupOptions.h"

namespace {

// Popups over a fight; one still loading has not reached the popup stack yet.
constexpr const char* PopupsOverAFight[] = {
    PopupPause::Prefab,
    "Assets/Prefabs/FightUi/PopupLvUp.prefab",
    "Assets/Prefabs/FightUi/PopupWanted.prefab",
    "Assets/Prefabs/FightUi/PopupEnd.prefab",
    "Assets/Prefabs/FightUi/PopupEndAch.prefab",
    "Assets/Prefabs/FightUi/PopupFuncItem.prefab",
    "Assets/Prefabs/FightUi/PopupMapItem.prefab",
    "Assets/Prefabs/FightUi/PopupMapTank.prefab",
};

}  // namespace

bool FightPauseMgr::AutoPause() { return OptionsMgr::Instance().AutoPause(); }

void FightPauseMgr::SetAutoPause(bool on) { OptionsMgr::Instance().SetAutoPause(on); }

bool FightPauseMgr::FightRunning() {
    const FightMgr& fight = FightMgr::Instance();
    return !fight.GameOver && !fight.IsCameraSequencePlaying();
}

bool FightPauseMgr::CanOpen() {
    if (!FightRunning() || !FightMgr::Instance().PageFight) return false;
    const LmUiMgr& ui = LmUiMgr::Instance();
    if (!ui.PopupKeys().empty()) return false;
    for (const char* popup : PopupsOverAFight)
        if (ui.IsOpenOrLoading(popup)) return false;
    return true;
}

bool FightPauseMgr::Open() {
    if (!CanOpen()) return false;
    LmUiMgr::Instance().AddUI(PopupPause::Prefab, LmEUiLayer::Popup);
    return true;
}

void FightPauseMgr::Toggle() {
    // The options page over the pause takes the back key; the pause keys wait for it.
    if (LmUiMgr::Instance().IsOpenOrLoading(PopupOptions::Prefab)) return;
    if (PopupPause* popup = LmUiMgr::Instance().GetUIComp<PopupPause>(PopupPause::Prefab)) {
        popup->OnClickBtnClose();
        return;
    }
    Open();
}

void FightPauseMgr::PollInput() {
    if (engine::Input::ConsumePausePress()) {
        Toggle();
    } else if (engine::Input::AttentionLost() && AutoPause()) {
        // Never closes: coming back to the window finds the fight paused.
        Open();
    }
}
