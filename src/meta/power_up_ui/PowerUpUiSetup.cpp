/*
 * Makes the shop's components known by name and offers a JSON snapshot of the shop page. Register
 * hands DumpPowerUpPage to the dump registry; the function keeps no state and looks the page up
 * again on each call, so it reports what is on screen at that moment.
 */
#include "meta/power_up_ui/PowerUpUiSetup.h"

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/DumpRegistry.h"
#include "framework/ui/LmUiMgr.h"
#include "meta/common/GameColor.h"
#include "meta/power_up_ui/PagePowerUp.h"
#include "meta/power_up_ui/PopupForceResetPowerUp.h"
#include "meta/power_up_ui/PowerUpItem.h"
#include "tables/PowerUp.h"

namespace {

nlohmann::json DumpPowerUpPage() {
    const PagePowerUp* page = LmUiMgr::Instance().GetUIComp<PagePowerUp>(PagePowerUp::Prefab);
    // A closed page yields "open" alone, so a reader has to check it before using another key.
    if (!page) return {{"open", false}};
    const cfgs::PowerUp* row = page->SelectedCfg();
    nlohmann::json rows = nlohmann::json::array();
    nlohmann::json entries = nlohmann::json::array();
    // "rows" comes from the list's whole data, "entries" only from its item objects that have a
    // row, so the two can differ in length.
    if (const LmVirtualList* list = page->vList.Get()) {
        for (const std::any& data : list->Data()) rows.push_back(std::any_cast<const cfgs::PowerUp*>(data)->Id);
        for (const auto& ref : list->Items)
            if (const auto* item = dynamic_cast<const PowerUpItem*>(ref.Get()); item && item->Cfg)
                entries.push_back({{"id", item->Cfg->Id},
                                   {"lv", item->textLv ? item->textLv->GetText() : ""},
                                   {"selected", item->IsSelectedLook()}});
    }
    const engine::Node* button = page->btnPowerUp.Get();
    // Fallbacks stand in for what is absent: 0 for no selected row, -1 for no list, false for a
    // missing text or button.
    return {{"open", true},
            {"rows", rows},
            {"selected", row ? row->Id : 0},
            {"selectedIdx", page->vList ? page->vList->SelectedIdx() : -1},
            {"cost", page->Cost()},
            {"priceRed", page->textPrice && page->textPrice->Tint == GameColor::Red},
            {"btnPowerUp", button && button->ActiveSelf()},
            {"entries", entries}};
}

}  // namespace

void PowerUpUiSetup::Register() {
    engine::ComponentRegistry::Register<PagePowerUp>("PagePowerUp");
    engine::ComponentRegistry::Register<PowerUpItem>("PowerUpItem");
    engine::ComponentRegistry::Register<PopupForceResetPowerUp>("PopupForceResetPowerUp");
    engine::DumpRegistry::Register("PagePowerUp", DumpPowerUpPage);
}
