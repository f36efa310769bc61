#include "fight_ui/PopupEndAch.h"

#include <vector>

#include "fight_ui/EndAchItem.h"
#include "framework/res/LmResUtils.h"
#include "meta/AchMgr.h"

namespace {

// One row per achievement, in the order they passed, one after the other so that the
// order holds. The rows belong to the tables, which outlive every screen.
engine::Task<void> FillList(std::string address, engine::Ref<engine::Node> layout, std::vector<const cfgs::Ach*> rows) {
    for (const cfgs::Ach* cfg : rows) {
        if (!layout) co_return;
        engine::Ref<engine::Node> node = co_await LmResUtils::Instantiate(address, layout.Get());
        if (!node) co_return;
        if (EndAchItem* item = node->GetComponent<EndAchItem>()) item->Init(*cfg);
    }
}

}  // namespace

void PopupEndAch::Reflect(engine::ClassBuilder<PopupEndAch>& c) {
    c.Base("LmPopup").Field("pAchItem", &PopupEndAch::pAchItem).Field("layoutAch", &PopupEndAch::layoutAch);
}

void PopupEndAch::Awake() {
    LmPopup::Awake();
    IsOverlay = true;  // the results stay visible beneath
}

void PopupEndAch::Start() {
    LmPopup::Start();
    engine::Spawn(FillList(pAchItem, layoutAch, AchMgr::Instance().PassAchSetForEnd));
}
