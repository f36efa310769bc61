#include "fight/FightPopups.h"

#include "fight/ILvUpPopup.h"
#include "fight/IWantedPopup.h"
#include "fight/pickups/IMapObjectPopup.h"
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
    return LmUiMgr::KeyOf(PausePrefab) != exceptKey && ui.IsOpenOrLoading(PausePrefab);
}

void FightPopups::CloseAll() {
    LmUiMgr& ui = LmUiMgr::Instance();
    for (const std::string& prefab : Prefabs()) ui.RemoveUI(prefab, false);
}
