/*
 * Gives a page its tap and back handling and reports its removal. Start first declares a focus
 * scope whose back goes to a close button or, failing that and with ClickAction Close, to the same
 * handler as a background tap. It then adds the background button unless ClickAction is None.
 * OnDestroy announces the page by its node name without clone markers.
 */
#include "framework/ui/LmPage.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "framework/events/LmEventMgr.h"
#include "framework/ui/LmUiMgr.h"

void LmPage::Reflect(engine::ClassBuilder<LmPage>& c) {
    c.Field("IsPopup", &LmPage::IsPopup)
        .Field("ClickAction", &LmPage::ClickAction)
        .Method("OnClickBtnClose", &LmPage::OnClickBtnClose);
}

void LmPage::OnClickBtnClose() { GetNode()->Destroy(); }

void LmPage::_onClickBlockEvent() {}

void LmPage::Awake() {}

void LmPage::Start() {
    DeclareFocus();
    if (ClickAction == LmEPageClickAction::None) return;
    auto* button = GetNode()->AddComponent<engine::ui::Button>();
    button->Transition = engine::ui::SelectableTransition::None;
    button->Focusable = false;  // the background is tapped, never focused
    // The callback may outlive the page, so it holds a reference and checks it instead of
    // capturing this.
    engine::Ref<LmPage> self(this);
    button->AddListener([self] {
        if (self.IsAlive()) self->_onClickBlockEvent();
    });
}

namespace {

bool BindsClose(const engine::ui::Button& button) {
    for (const engine::ui::MethodBinding& b : button.OnClick)
        if (b.Method == "OnClickBtnClose") return true;
    return false;
}

// The first button below the page bound to its close, outside any inner screen.
engine::Node* FindCloseButton(engine::Node& node, const engine::ui::FocusScope& scope) {
    // The page's own scope passes this check; only a nested one ends the search in its branch.
    if (auto* inner = node.GetComponent<engine::ui::FocusScope>(); inner && inner != &scope) return nullptr;
    if (auto* button = node.GetComponent<engine::ui::Button>(); button && BindsClose(*button)) return &node;
    for (int i = 0; i < node.ChildCount(); ++i)
        if (engine::Node* found = FindCloseButton(*node.Child(i), scope)) return found;
    return nullptr;
}

}  // namespace

void LmPage::DeclareFocus() {
    auto* scope = GetNode()->GetComponent<engine::ui::FocusScope>();
    if (!scope) scope = GetNode()->AddComponent<engine::ui::FocusScope>();
    // A back target that is already set wins over both choices below.
    if (scope->BackButton || scope->BackAction) return;
    if (engine::Node* close = FindCloseButton(*GetNode(), *scope)) {
        scope->BackButton = close;
    } else if (ClickAction == LmEPageClickAction::Close) {
        // As a tap on the background: nothing while the block layer would take that tap.
        engine::Ref<LmPage> self(this);
        scope->BackAction = [self] {
            if (self.IsAlive() && !LmUiMgr::Instance().IsBlockLayerShown()) self->_onClickBlockEvent();
        };
    }
}

void LmPage::OnDestroy() { LmEventMgr::Instance().Emit("UIDestroy", LmEventArgs{KeyOfNode(GetNode()->Name())}); }

std::string LmPage::KeyOfNode(const std::string& nodeName) {
    static const std::string clone = "(Clone)";
    std::string key = nodeName;
    // Searches again from the place of the cut, so "Shop(Clone)(Clone)" becomes "Shop".
    for (size_t at = key.find(clone); at != std::string::npos; at = key.find(clone, at)) key.erase(at, clone.size());
    return key;
}

LmPage* LmPage::Of(const engine::Node* node) {
    if (!node) return nullptr;
    // The cast also accepts classes derived from LmPage; the first match in component order wins.
    for (int i = 0; i < node->ComponentCount(); ++i)
        if (auto* page = dynamic_cast<LmPage*>(node->ComponentAt(i))) return page;
    return nullptr;
}
