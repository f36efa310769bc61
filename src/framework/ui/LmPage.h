#pragma once
// The base of every full-screen page (and, through LmPopup, of every popup). A page is
// opened by LmUiMgr::AddUI from its template and filed under its key, the template's
// file name without directory and extension; its node is named key + "(Clone)".
//
// Lifecycle contract:
// - Start: unless ClickAction is None, a button without visual transition is put on the
//   page's root node, so a tap on the page's own background (a graphic of the page that
//   is not inside a control) reaches _onClickBlockEvent.
//   Start also makes the page a focus screen for keyboard and gamepad (an engine
//   FocusScope, the template's own when it has one) and gives it its back: the template's
//   BackButton or BackAction if named, else the first button bound to OnClickBtnClose,
//   else, when ClickAction is Close, a tap on the background. Other pages have no back.
// - OnDestroy: "UIDestroy" is emitted on the event bus with the page key, which is how
//   LmUiMgr forgets a page that closed itself.
//
// Template fields: IsPopup, ClickAction. Bindable methods: OnClickBtnClose.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "framework/ui/LmEPageClickAction.h"

class LmPage : public engine::Component {
public:
    bool IsPopup = false;
    LmEPageClickAction ClickAction = LmEPageClickAction::Block;

    static void Reflect(engine::ClassBuilder<LmPage>& c);

    // A page's close buttons are bound to this: the page's node is destroyed.
    virtual void OnClickBtnClose();
    // A tap on the background; a page does nothing with it.
    virtual void _onClickBlockEvent();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The key a page node answers to: its name with "(Clone)" removed.
    static std::string KeyOfNode(const std::string& nodeName);
    // The page component on a node, found even while the node is being destroyed (when
    // GetComponent no longer reports it); nullptr when there is none.
    static LmPage* Of(const engine::Node* node);

private:
    void DeclareFocus();
};
