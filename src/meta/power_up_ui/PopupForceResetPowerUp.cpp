#include "meta/power_up_ui/PopupForceResetPowerUp.h"

#include "framework/audio/LmAudioMgr.h"
#include "framework/ui/LmEUiLayer.h"
#include "framework/ui/LmUiMgr.h"
#include "meta/power_up_ui/PagePowerUp.h"

void PopupForceResetPowerUp::Reflect(engine::ClassBuilder<PopupForceResetPowerUp>& c) {
    c.Base("LmPopup").Method("OnClickBtnGo", &PopupForceResetPowerUp::OnClickBtnGo);
}

void PopupForceResetPowerUp::Awake() {
    LmPopup::Awake();
    ClickAction = LmEPageClickAction::Block;
}

void PopupForceResetPowerUp::OnClickBtnGo() {
    // The close is dropped while the opening fade runs: then the button waits for it.
    if (_going || IsFading()) return;
    _going = true;
    LmPopup::OnClickBtnClose();
    LmAudioMgr::Instance().StopBgm();
    LmUiMgr::Instance().AddUI(PagePowerUp::Prefab, LmEUiLayer::Base);
}
