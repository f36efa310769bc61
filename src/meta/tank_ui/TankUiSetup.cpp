/*
 * Makes the tank page's components known by name and offers a JSON snapshot of the page. Register
 * hands DumpTankPage to the dump registry; each call looks the page up again and combines its own
 * state with fresh answers about lock and ownership, so nothing is cached between calls.
 */
#include "meta/tank_ui/TankUiSetup.h"

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/DumpRegistry.h"
#include "framework/ui/LmUiMgr.h"
#include "framework/ui/LmUiParts.h"
#include "meta/TankMgr.h"
#include "meta/common/GameColor.h"
#include "meta/tank_ui/PageTank.h"
#include "meta/tank_ui/PopupNoEnergy.h"
#include "meta/tank_ui/TankItem.h"
#include "tables/Tank.h"

namespace {

using lmui::Shown;

// A missing text counts as not red, the same answer as for one that can be paid.
bool IsRed(const engine::Ref<engine::ui::Text>& text) { return text && text->Tint == GameColor::Red; }

nlohmann::json DumpTankPage() {
    const PageTank* page = LmUiMgr::Instance().GetUIComp<PageTank>(PageTank::Prefab);
    if (!page) return {{"open", false}};
    const cfgs::Tank* row = page->SelectedCfg();
    nlohmann::json entries = nlohmann::json::array();
    // Only items that have a row are listed. "black" is judged by the red channel alone: the owned
    // look has 1 and the silhouette 0, so 0.5 separates them.
    if (const LmVirtualList* list = page->vList.Get())
        for (const auto& ref : list->Items)
            if (const auto* item = dynamic_cast<const TankItem*>(ref.Get()); item && item->Cfg)
                entries.push_back({{"id", item->Cfg->Id},
                                   {"door", item->DoorClosed()},
                                   {"light", item->IsSelectedLook()},
                                   {"black", item->imgIcon && item->imgIcon->Tint.r < 0.5f}});
    // "price" is the last price worked out for a tank for sale: 0 before the first one, and
    // unchanged while an owned or locked tank is selected. Read it together with "owned" and
    // "locked".
    return {{"open", true},
            {"level", page->Level()},
            {"selected", row ? row->Id : 0},
            {"selectedIdx", page->vList ? page->vList->SelectedIdx() : -1},
            {"locked", row && PageTank::IsLocked(*row)},
            {"owned", row && TankMgr::Instance().HasTank(row->Id)},
            {"price", page->Price()},
            {"priceRed", IsRed(page->textPrice)},
            {"btnYes", Shown(page->btnYes)},
            {"btnBuy", Shown(page->btnBuy)},
            {"costEnergyRed", IsRed(page->textCostEnergy)},
            {"entries", entries}};
}

}  // namespace

void TankUiSetup::Register() {
    engine::ComponentRegistry::Register<PageTank>("PageTank");
    engine::ComponentRegistry::Register<TankItem>("TankItem");
    engine::ComponentRegistry::Register<PopupNoEnergy>("PopupNoEnergy");
    engine::DumpRegistry::Register("PageTank", DumpTankPage);
}
