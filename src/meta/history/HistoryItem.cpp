/*
 * Turns a stored run into the four texts of a history entry. UpdateData unpacks the place and the
 * run, ViewOf builds the strings from the tables and the current language, and the result text is
 * then tinted by outcome. Since the strings are made afresh on each update, giving an entry the
 * same data again is enough to change its language. Ids that the tables do not know are shown as
 * numbers, so old records stay readable.
 */
#include "meta/history/HistoryItem.h"

#include <utility>

#include "framework/i18n/LmI18NMgr.h"
#include "framework/utils/LmStrUtils.h"
#include "tables/LmCfgUtils.h"

namespace {

std::string BookName(int32_t id) {
    const cfgs::Book* book = cfgs::LmCfgUtils::Tables().TbBook.Find(id);
    // A row that is not found yields its id, so 12 reads "#12".
    return book ? LmI18NMgr::Str(book->Name) : "#" + std::to_string(id);
}

std::string GearText(const RunRecord& run) {
    std::string weapons, items;
    for (const RunGear& w : run.Weapons) {
        // The gap is added before every part but the first, which leaves none at the end.
        if (!weapons.empty()) weapons += "  ";
        weapons += BookName(w.Id) + " " + LmStrUtils::FormatNumber(static_cast<float>(w.Dmg));
    }
    for (const RunGear& i : run.Items) {
        if (!items.empty()) items += "  ";
        items += BookName(i.Id) + " Lv" + std::to_string(i.Lv);
    }
    // A run without weapons or accessories shows "-" on that line, so the text always has both of
    // its lines.
    std::string out = LmI18NMgr::Instance().Format("战绩武器", {weapons.empty() ? "-" : weapons});
    out += "\n" + LmI18NMgr::Instance().Format("战绩配件", {items.empty() ? "-" : items});
    return out;
}

const char* ResultKey(RunResult result) {
    switch (result) {
        case RunResult::Win: return "战绩胜利";
        case RunResult::Exit: return "战绩撤退";
        // Fail leaves the switch and shares the return below with any value outside the enum;
        // having no default lets compilers warn when an enumerator is added.
        case RunResult::Fail: break;
    }
    return "战绩失败";
}

}  // namespace

void HistoryItem::Reflect(engine::ClassBuilder<HistoryItem>& c) {
    c.Base("LmVirtualListItem")
        .Field("textTitle", &HistoryItem::textTitle)
        .Field("textResult", &HistoryItem::textResult)
        .Field("textStats", &HistoryItem::textStats)
        .Field("textGear", &HistoryItem::textGear)
        .Method("OnClick", &HistoryItem::OnClick);
}

std::string HistoryItem::DateText(const std::string& date) {
    // Just the length is tested, not that the characters are digits: "abcdefgh" would come out as
    // "abcd-ef-gh".
    if (date.size() != 8) return date;
    return date.substr(0, 4) + "-" + date.substr(4, 2) + "-" + date.substr(6, 2);
}

HistoryItem::View HistoryItem::ViewOf(const RunRecord& run) {
    const cfgs::Tables& t = cfgs::LmCfgUtils::Tables();
    const cfgs::Level* level = t.TbLevel.Find(run.Level);
    const cfgs::Tank* tank = t.TbTank.Find(run.Tank);
    View view;
    // Level and tank are looked up separately, so one can show its name while the other falls back
    // to "#" and its id.
    view.Title = DateText(run.Date) + "  " + (level ? LmI18NMgr::Str(level->Name) : "#" + std::to_string(run.Level)) + "  " +
                 (tank ? LmI18NMgr::Str(tank->Name) : "#" + std::to_string(run.Tank));
    view.Result = LmI18NMgr::Str(ResultKey(run.Result));
    // The values go in as time, level reached, kills, gold; the language text has to expect them
    // in this order.
    view.Stats = LmI18NMgr::Instance().Format("战绩数据", {LmStrUtils::FormatTime(run.Seconds, LmTimeFormat::MmSs), std::to_string(run.Lv),
                                     std::to_string(run.Kills), std::to_string(run.Gold)});
    view.Gear = GearText(run);
    return view;
}

void HistoryItem::UpdateData(LmVirtualList&, const std::any& data) {
    // The type must match the pair PageHistory::_show stores, down to the const; otherwise the
    // entry is left as it was.
    const auto* entry = std::any_cast<std::pair<int, const RunRecord*>>(&data);
    if (!entry || !entry->second) return;
    GetNode()->SetName("Run_" + std::to_string(entry->first));
    View view = ViewOf(*entry->second);
    // The pairs point into view, which lives until the function ends, and a text missing from the
    // template is passed over.
    for (auto [text, value] : {std::pair{textTitle.Get(), &view.Title}, std::pair{textResult.Get(), &view.Result},
                               std::pair{textStats.Get(), &view.Stats}, std::pair{textGear.Get(), &view.Gear}})
        if (text) text->SetText(*value);
    // Set on every update, because a reused entry keeps the tint of its former run; a win is
    // green, while a retreat and a defeat share the other colour.
    if (engine::ui::Text* result = textResult.Get())
        result->Tint = entry->second->Result == RunResult::Win ? engine::Color{0.45f, 0.9f, 0.4f, 1}
                                                               : engine::Color{0.95f, 0.55f, 0.4f, 1};
}
