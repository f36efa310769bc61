#pragma once
// One run on the history page: when and where it was played (date, level, tank), how it
// ended, its time, level reached, kills and gold, and the weapons (with the damage each
// dealt) and accessories it ended with.
//
// The entry's node is named "Run_" + the run's place in the list (0 the newest), so that
// automation can find it while it is live.
//
// Template fields: textTitle, textResult, textStats, textGear. Bindable: OnClick, which
// does nothing: it makes the entry a stop for keyboard and gamepad focus.
#include <any>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/ui/LmVirtualListItem.h"
#include "meta/RunHistory.h"

class HistoryItem : public LmVirtualListItem {
public:
    engine::Ref<engine::ui::Text> textTitle;
    engine::Ref<engine::ui::Text> textResult;
    engine::Ref<engine::ui::Text> textStats;
    engine::Ref<engine::ui::Text> textGear;

    // What an entry shows for a run, in the current language.
    struct View {
        std::string Title;
        std::string Result;
        std::string Stats;
        std::string Gear;
    };
    static View ViewOf(const RunRecord& run);
    // "20261226" as "2026-12-26"; anything else as it stands.
    static std::string DateText(const std::string& date);

    // data: a std::pair<int, const RunRecord*> (its place, newest first, and the run).
    void UpdateData(LmVirtualList& vList, const std::any& data) override;
    void OnClick() {}

    static void Reflect(engine::ClassBuilder<HistoryItem>& c);
};
