#include "fight_ui/PopupEndAch.h"

#include <vector>

#include "engine/ui/RectTransform.h"
#include "fight_ui/EndAchItem.h"
#include "framework/res/LmResUtils.h"
#include "meta/AchMgr.h"

namespace {

// Puts the new row below those before it and grows the list to end with it.
void Stack(engine::Node& layout, engine::Node& row, float& top, float spacing) {
    engine::ui::RectTransform& rect = engine::ui::RectTransform::Of(row);
    if (top < 0) top -= spacing;
    rect.SetAnchoredPosition({0, top});
    top -= rect.Size().y;
    engine::ui::RectTransform& list = engine::ui::RectTransform::Of(layout);
    list.SetSizeDelta({list.SizeDelta().x, -top});
}

// One row per achievement, in the order they passed, one after the other so that the
// order holds. The rows belong to the tables, which outlive every screen.
engine::Task<void> FillList(std::string address, engine::Ref<engine::Node> layout, std::vector<const cfgs::Ach*> rows,
                            float spacing) {
    float top = 0;
    for (const cfgs::Ach* cfg : rows) {
        if (!layout) co_return;
        engine::Ref<engine::Node> node = co_await LmResUtils::Instantiate(address, layout.Get());
        if (!node || !layout) co_return;
        Stack(*layout, *node, top, spacing);
        if (EndAchItem* item = node->GetComponent<EndAchItem>()) item->Init(*cfg);
    }
}

}  // namespace

void PopupEndAch::Reflect(engine::ClassBuilder<PopupEndAch>& c) {
    c.Base("LmPopup").Field("pAchItem", &PopupEndAch::pAchItem).Field("layoutAch", &PopupEndAch::layoutAch).Field("Spacing", &PopupEndAch::Spacing);
}

void PopupEndAch::Awake() {
    LmPopup::Awake();
    IsOverlay = true;  // the results stay visible beneath
}

void PopupEndAch::Start() {
    LmPopup::Start();
    engine::Spawn(FillList(pAchItem, layoutAch, AchMgr::Instance().PassAchSetForEnd, Spacing));
}
