/*
 * Carries out the player's answer to the consent popup, with one latch, _answered, shared by both
 * buttons, so that the first press shuts out the other.
 */
#include "meta/load/PopupPrivacy.h"

#include "engine/platform/Application.h"
#include "framework/save/LmSaveMgr.h"
#include "framework/ui/LmUiMgr.h"
#include "meta/load/PageLoad.h"

void PopupPrivacy::Reflect(engine::ClassBuilder<PopupPrivacy>& c) {
    c.Base("LmPopup").Method("OnClickBtnYes", &PopupPrivacy::OnClickBtnYes).Method("OnClickBtnNo", &PopupPrivacy::OnClickBtnNo);
}

void PopupPrivacy::Awake() {
    LmPopup::Awake();
    ClickAction = LmEPageClickAction::Block;
}

void PopupPrivacy::OnClickBtnYes() {
    if (_answered) return;
    _answered = true;
    LmSaveMgr::Instance().SaveBool("AgreePrivacy", true);
    // The consent is already saved here; without a boot page the popup still closes.
    if (PageLoad* page = LmUiMgr::Instance().GetUIComp<PageLoad>(PageLoad::Prefab)) page->AgreePrivacyCb();
    OnClickBtnClose();
}

void PopupPrivacy::OnClickBtnNo() {
    if (_answered) return;
    _answered = true;
    engine::Application::Quit();
}
