#pragma once
// The options page and the pages over it, reached as a player reaches them: home page,
// settings popup, options. Texts are read by path under whichever canvas shows them.
#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAutomation.h"
#include "meta/home/PopupSetting.h"
#include "meta/load/HubFixture.h"
#include "meta/options/PopupOptions.h"

namespace hubtest {

class OptionsFixture : public HubFixture {
protected:
    static PopupOptions* OpenOptions() {
        if (!StartToHome()) return nullptr;
        engine::ui::UiAutomation::Tap(std::string(HomePath) + "/BtnSetting");
        if (!RunUntil([] { return Ui().GetUI(PopupSetting::Prefab) != nullptr; }, 60)) return nullptr;
        Frames(20);
        engine::ui::UiAutomation::Tap("PopupLayer/PopupSetting(Clone)/Panel/BtnOptions");
        if (!RunUntil([] { return Ui().GetUI(PopupOptions::Prefab) != nullptr; }, 60)) return nullptr;
        Frames(20);
        return Ui().GetUIComp<PopupOptions>(PopupOptions::Prefab);
    }
    // The text the node at path shows: its own, else the first one below it (a button's
    // label); "<none>" when there is neither.
    static std::string TextAt(const std::string& path) {
        engine::Node* node = nullptr;
        for (engine::ui::Canvas* c : engine::ui::Canvas::ActiveCanvases())
            if ((node = engine::ui::UiAutomation::FindPath(*c->GetNode(), path))) break;
        if (!node) return "<none>";
        auto* text = node->GetComponent<engine::ui::Text>();
        if (!text) text = node->GetComponentInChildren<engine::ui::Text>();
        return text ? text->GetText() : "<none>";
    }
};

}  // namespace hubtest
