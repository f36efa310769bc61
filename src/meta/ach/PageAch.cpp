/*
 * Hands the achievement table to a virtual list and swaps the background music as the page opens
 * and closes. Start passes pointers to the table rows, not copies, so the rows must stay where
 * they are while the list holds them. Dump works the other way round: it finds the open page and
 * reads back what its live entries show.
 */
#include "meta/ach/PageAch.h"

#include <any>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/audio/LmAudioMgr.h"
#include "framework/ui/LmUiMgr.h"
#include "meta/AchMgr.h"
#include "meta/ach/AchItem.h"
#include "meta/home/PageHome.h"
#include "tables/LmCfgUtils.h"

void PageAch::Reflect(engine::ClassBuilder<PageAch>& c) { c.Base("LmPage").Field("vList", &PageAch::vList); }

void PageAch::Start() {
    LmPage::Start();
    LmAudioMgr::Instance().PlayBgm(BgmAch, true);
    std::vector<std::any> rows;
    // The any holds exactly a const cfgs::Ach*, and whoever unpacks it must cast to that same
    // type.
    for (const cfgs::Ach& row : cfgs::LmCfgUtils::Tables().TbAch.DataList()) rows.emplace_back(&row);
    if (LmVirtualList* list = vList.Get()) list->Init(std::move(rows));
}

void PageAch::OnClickBtnClose() {
    LmPage::OnClickBtnClose();
    LmAudioMgr& audio = LmAudioMgr::Instance();
    audio.StopBgm();
    audio.PlayBgm(PageHome::BgmHome, true);
}

nlohmann::json PageAch::Dump() {
    const PageAch* page = LmUiMgr::Instance().GetUIComp<PageAch>(Prefab);
    nlohmann::json out = {{"open", page != nullptr}};
    const LmVirtualList* list = page ? page->vList.Get() : nullptr;
    // A closed page and a page without a list both end here, so "entries" is then absent rather
    // than empty.
    if (!list) return out;
    nlohmann::json entries = nlohmann::json::array();
    for (const engine::Ref<LmVirtualListItem>& ref : list->Items) {
        const auto* item = dynamic_cast<const AchItem*>(ref.Get());
        // An entry of another type, or one with no row yet, is left out of the dump.
        if (!item || !item->Cfg) continue;
        const engine::Node* end = item->objEnd.Get();
        entries.push_back({{"id", item->Cfg->Id},
                           {"name", item->textName ? item->textName->GetText() : ""},
                           {"unlock", item->textUnlock ? item->textUnlock->GetText() : ""},
                           {"passed", end && end->ActiveSelf()},
                           {"icon", item->IconAddress()}});
    }
    out["entries"] = std::move(entries);
    return out;
}
