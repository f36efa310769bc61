#include "app/runner/FightEntry.h"

#include <exception>
#include <ostream>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Node.h"
#include "fight/FightMgr.h"
#include "framework/audio/LmAudioMgr.h"
#include "framework/ui/LmCanvas.h"
#include "framework/ui/LmEUiLayer.h"
#include "meta/AchMgr.h"
#include "meta/BagMgr.h"
#include "meta/PowerUpMgr.h"
#include "meta/TankMgr.h"
#include "tables/LmCfgUtils.h"

namespace {

constexpr const char* CanvasPrefab = "Assets/Prefabs/LmCanvas.prefab";
constexpr const char* JoystickPrefab = "Assets/Prefabs/Fight/FightJoystick.prefab";

// The root canvas without its boot page, and the joystick on its UI layer.
void OpenCanvas() {
    engine::AssetStore& store = engine::AssetStore::Instance();
    engine::AssetInstance canvas = store.Instantiate(CanvasPrefab, nullptr);
    if (!canvas) return;
    engine::Node* parent = canvas.Root.Get();
    if (LmCanvas* lm = parent->GetComponent<LmCanvas>()) {
        lm->BootPage.clear();
        if (lm->UiLayer) parent = lm->UiLayer.Get();
    }
    store.Instantiate(JoystickPrefab, parent);
}

}  // namespace

int StartFightEntry(const Options& options, std::ostream& err) {
    if (!options.FightTank || !options.FightLevel) return 0;
    try {
        if (!cfgs::LmCfgUtils::IsLoaded())
            cfgs::LmCfgUtils::LoadFromFolder(engine::AssetCatalog::Root() + "/cfg");
    } catch (const std::exception& e) {
        err << "tankgame: the tables did not load: " << e.what() << "\n";
        return 2;
    }
    const cfgs::Tables& tables = cfgs::LmCfgUtils::Tables();
    const cfgs::Tank* tank = tables.TbTank.Find(*options.FightTank);
    if (!tank) {
        err << "tankgame: --fight: there is no tank " << *options.FightTank << "\n";
        return 2;
    }
    if (!tables.TbLevel.Find(*options.FightLevel) || !tables.TbWave.Get(*options.FightLevel, 1)) {
        err << "tankgame: --fight: there is no level " << *options.FightLevel << "\n";
        return 2;
    }
    // In the order the boot initialises them.
    BagMgr::Instance().Init();
    TankMgr::Instance().Init();
    PowerUpMgr::Instance().Init();
    AchMgr::Instance().Init();
    LmAudioMgr::Instance().Init();
    OpenCanvas();
    FightMgr::Start(tank, *options.FightLevel);
    return 0;
}
