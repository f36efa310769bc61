#pragma once
// The run history page: the last runs, newest first, on a virtual list, and the best
// survival time of every level played, above it. A line says so when nothing has been
// played yet. Nothing is selected here; the entries are focus stops, so keys and the
// gamepad walk the list as it scrolls.
//
// Template fields: vList (an LmVirtualList of HistoryItem), textBest, textEmpty.
// Bindable: OnClickBtnClose.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/events/LmEventArgs.h"
#include "framework/ui/LmPage.h"
#include "framework/ui/LmVirtualList.h"

class PageHistory : public LmPage {
public:
    static constexpr const char* Prefab = "Assets/Prefabs/History/PageHistory.prefab";

    engine::Ref<LmVirtualList> vList;
    engine::Ref<engine::ui::Text> textBest;
    engine::Ref<engine::ui::Text> textEmpty;

    void Start() override;
    void OnDestroy() override;
    // Shows every text again in the language just chosen.
    void OnUpdateLang(LmEventArgs& args);

    // "Best times: level name mm:ss, ..." in the current language; "" with no runs.
    static std::string BestText();

    // The automation dump "historyPage": whether the page is open, the best line and its
    // live entries in display order.
    static nlohmann::json Dump();

    static void Reflect(engine::ClassBuilder<PageHistory>& c);

private:
    void _show();
};
