/*
 * Lists the stored runs and puts a line of best times above them. _show fills the page once from
 * RunHistory, and a language change later sends the same rows through the list again and rebuilds
 * the best line. The rows hold pointers into the stored runs, not copies, so those records must
 * stay in place while the list uses them. BestText is static and reads the history itself, so it
 * needs no open page.
 */
#include "meta/history/PageHistory.h"

#include <any>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/events/LmEventMgr.h"
#include "framework/i18n/LmI18NMgr.h"
#include "framework/ui/LmUiMgr.h"
#include "framework/utils/LmStrUtils.h"
#include "meta/RunHistory.h"
#include "meta/history/HistoryItem.h"
#include "tables/LmCfgUtils.h"

void PageHistory::Reflect(engine::ClassBuilder<PageHistory>& c) {
    c.Base("LmPage")
        .Field("vList", &PageHistory::vList)
        .Field("textBest", &PageHistory::textBest)
        .Field("textEmpty", &PageHistory::textEmpty);
}

void PageHistory::Start() {
    LmPage::Start();
    // Registered for the life of the page, not just while it is enabled; OnDestroy takes it off
    // again.
    LmEventMgr::Instance().On("UpdateLang", LmBind(this, &PageHistory::OnUpdateLang), this);
    _show();
}

void PageHistory::OnDestroy() {
    LmEventMgr::Instance().TargetOff(this);
    LmPage::OnDestroy();
}

void PageHistory::OnUpdateLang(LmEventArgs&) {
    // The rows contain no text, just place and run, so the old data can be reused and the entries
    // make their strings in the new language.
    if (LmVirtualList* list = vList.Get()) list->Refresh(list->Data(), false);
    if (engine::ui::Text* best = textBest.Get()) best->SetText(BestText());
}

void PageHistory::_show() {
    const std::deque<RunRecord>& runs = RunHistory::Instance().Runs();
    std::vector<std::any> rows;
    int place = 0;
    // Walking backwards gives the run stored last place 0: of three runs, runs[2] gets 0, runs[1]
    // gets 1 and runs[0] gets 2. A deque keeps its elements at their addresses when others are
    // added or removed at the ends, but a pointer to a removed run is no longer valid.
    for (auto it = runs.rbegin(); it != runs.rend(); ++it) rows.emplace_back(std::pair<int, const RunRecord*>(place++, &*it));
    if (engine::ui::Text* best = textBest.Get()) best->SetText(BestText());
    // The node is switched both ways, so the notice also disappears if the template left it
    // active.
    if (engine::ui::Text* empty = textEmpty.Get()) empty->GetNode()->SetActive(runs.empty());
    if (LmVirtualList* list = vList.Get()) list->Init(std::move(rows));
}

std::string PageHistory::BestText() {
    const std::map<int32_t, int32_t>& best = RunHistory::Instance().BestSeconds();
    // Returns before the heading is added, so it never stands there without times.
    if (best.empty()) return "";
    std::string out = LmI18NMgr::Str("战绩最佳");
    const cfgs::Tables& t = cfgs::LmCfgUtils::Tables();
    bool first = true;
    // A std::map is walked in key order, so levels appear by ascending id, not by time.
    for (const auto& [levelId, seconds] : best) {
        const cfgs::Level* level = t.TbLevel.Find(levelId);
        // Two spaces follow the heading and three part the levels, so with 310 and 185 seconds the
        // line reads heading, "  A 05:10", "   B 03:05".
        out += first ? "  " : "   ";
        first = false;
        out += (level ? LmI18NMgr::Str(level->Name) : "#" + std::to_string(levelId)) + " " + LmStrUtils::FormatTime(seconds, LmTimeFormat::MmSs);
    }
    return out;
}

nlohmann::json PageHistory::Dump() {
    const PageHistory* page = LmUiMgr::Instance().GetUIComp<PageHistory>(Prefab);
    nlohmann::json out = {{"open", page != nullptr}};
    // A closed page yields "open" alone; once it is open the other keys are present even when a
    // text or the list is missing.
    if (!page) return out;
    const engine::ui::Text* best = page->textBest.Get();
    const engine::ui::Text* empty = page->textEmpty.Get();
    out["best"] = best ? best->GetText() : "";
    // Reads the notice's own active flag, the one _show sets.
    out["emptyShown"] = empty && empty->GetNode()->ActiveSelf();
    nlohmann::json entries = nlohmann::json::array();
    if (const LmVirtualList* list = page->vList.Get()) {
        for (const engine::Ref<LmVirtualListItem>& ref : list->Items) {
            const auto* item = dynamic_cast<const HistoryItem*>(ref.Get());
            if (!item) continue;
            // Gives an empty string for a text the template lacks, so each entry has the same
            // keys.
            auto text = [](const engine::Ref<engine::ui::Text>& t) { return t ? t->GetText() : std::string(); };
            entries.push_back({{"node", item->GetNode()->Name()},
                               {"title", text(item->textTitle)},
                               {"result", text(item->textResult)},
                               {"stats", text(item->textStats)},
                               {"gear", text(item->textGear)}});
        }
    }
    out["entries"] = std::move(entries);
    return out;
}
