/*
 * Opens the tank page for a level and, when that fails, goes straight into the fight. StartFight
 * makes its checks first and its changes afterwards.
 */
#include "meta/home/TankPageEntry.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "fight/FightMgr.h"
#include "framework/audio/LmAudioMgr.h"
#include "framework/ui/LmEUiLayer.h"
#include "framework/ui/LmPage.h"
#include "framework/ui/LmUiMgr.h"
#include "meta/BagMgr.h"
#include "tables/LmCfgUtils.h"

void TankPageEntry::Open(int32_t level) {
    LmUiMgr::Instance().AddUI(
        PageTankPrefab, LmEUiLayer::Base,
        [level](engine::Node* node) {
            if (LmPage* page = LmPage::Of(node)) engine::ComponentRegistry::Invoke(*page, "Init", level);
        },
        [level] { StartFight(level); });
}

bool TankPageEntry::StartFight(int32_t level) {
    const cfgs::Tables& tables = cfgs::LmCfgUtils::Tables();
    // Checked before the first row is taken below, since front() on an empty list is undefined.
    if (tables.TbTank.DataList().empty() || !tables.TbLevel.Find(level)) {
        engine::Log::Warning("hub: no tank or no level " + std::to_string(level) + " to fight on");
        return false;
    }
    BagMgr& bag = BagMgr::Instance();
    // Exactly 6 energy is enough and leaves 0; with 5 the method returns here, with music, screens
    // and energy untouched.
    if (bag.GetItemNum(BagMgr::EnergyId) < FightEnergy) {
        LmUiMgr::Instance().AddUI(PopupNoEnergyPrefab, LmEUiLayer::Popup);
        return false;
    }
    LmAudioMgr::Instance().StopBgm();
    LmUiMgr::Instance().RemoveAllUI();
    bag.UpdateItemNum(BagMgr::EnergyId, -FightEnergy);
    FightMgr::Start(&tables.TbTank.DataList().front(), level);
    return true;
}
