/*
 * Decides when a fight stands still for its popups and when it runs on. No record of open popups
 * is kept here: each question goes to LmUiMgr, by prefab address turned into a key. HoldFight
 * stops time and music as a popup starts, and ResumeFight undoes both once no other popup remains.
 */
#include "fight/FightPopups.h"

#include "engine/core/Time.h"
#include "fight/FightMgr.h"
#include "fight/ILvUpPopup.h"
#include "fight/IWantedPopup.h"
#include "fight/TankCtrl.h"
#include "fight/pickups/IMapObjectPopup.h"
#include "framework/audio/LmAudioMgr.h"
#include "framework/ui/LmUiMgr.h"

const std::vector<std::string>& FightPopups::Prefabs() {
    static const std::vector<std::string> prefabs{ILvUpPopup::Prefab, IWantedPopup::Prefab,
                                                  IMapObjectPopup::MapItemPrefab, IMapObjectPopup::FuncItemPrefab,
                                                  IMapObjectPopup::MapTankPrefab};
    return prefabs;
}

bool FightPopups::AnyOpenBesides(const std::string& except) {
    const LmUiMgr& ui = LmUiMgr::Instance();
    const std::string exceptKey = except.empty() ? std::string() : LmUiMgr::KeyOf(except);
    for (const std::string& prefab : Prefabs())
        if (LmUiMgr::KeyOf(prefab) != exceptKey && ui.IsOpenOrLoading(prefab)) return true;
    // Prefabs() leaves the pause popup out, so it needs its own check here.
    return LmUiMgr::KeyOf(PausePrefab) != exceptKey && ui.IsOpenOrLoading(PausePrefab);
}

void FightPopups::CloseAll() {
    LmUiMgr& ui = LmUiMgr::Instance();
    for (const std::string& prefab : Prefabs()) ui.RemoveUI(prefab, false);
}

void FightPopups::HoldFight() {
    engine::Time::SetTimeScale(0);
    LmAudioMgr::Instance().PauseBgm();
}

bool FightPopups::ResumeFight(const std::string& closing) {
    // The closing popup is excepted, so it cannot block its own resume.
    if (FightMgr::Instance().GameOver || AnyOpenBesides(closing)) return false;
    if (TankCtrl* tank = FightMgr::Instance().TankCtrl.Get()) tank->SetDaddy(ClosingInvulnerability);
    engine::Time::SetTimeScale(1);
    LmAudioMgr::Instance().ResumeBgm();
    return true;
}
