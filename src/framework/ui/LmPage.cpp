#include "framework/ui/LmPage.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "framework/events/LmEventMgr.h"

void LmPage::Reflect(engine::ClassBuilder<LmPage>& c) {
    c.Field("IsPopup", &LmPage::IsPopup)
        .Field("ClickAction", &LmPage::ClickAction)
        .Method("OnClickBtnClose", &LmPage::OnClickBtnClose);
}

void LmPage::OnClickBtnClose() { GetNode()->Destroy(); }

void LmPage::_onClickBlockEvent() {}

void LmPage::Awake() {}

void LmPage::Start() {
    if (ClickAction == LmEPageClickAction::None) return;
    auto* button = GetNode()->AddComponent<engine::ui::Button>();
    button->Transition = engine::ui::SelectableTransition::None;
    engine::Ref<LmPage> self(this);
    button->AddListener([self] {
        if (self.IsAlive()) self->_onClickBlockEvent();
    });
}

void LmPage::OnDestroy() { LmEventMgr::Instance().Emit("UIDestroy", LmEventArgs{KeyOfNode(GetNode()->Name())}); }

std::string LmPage::KeyOfNode(const std::string& nodeName) {
    static const std::string clone = "(Clone)";
    std::string key = nodeName;
    for (size_t at = key.find(clone); at != std::string::npos; at = key.find(clone, at)) key.erase(at, clone.size());
    return key;
}

LmPage* LmPage::Of(const engine::Node* node) {
    if (!node) return nullptr;
    for (int i = 0; i < node->ComponentCount(); ++i)
        if (auto* page = dynamic_cast<LmPage*>(node->ComponentAt(i))) return page;
    return nullptr;
}
