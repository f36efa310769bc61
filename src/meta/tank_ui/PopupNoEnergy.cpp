#include "meta/tank_ui/PopupNoEnergy.h"

#include <string>

#include "framework/events/LmDelegate.h"
#include "framework/events/LmEventMgr.h"
#include "framework/ui/LmUiMgr.h"
#include "meta/BagMgr.h"
#include "sdk/ad/LmAdMgr.h"

void PopupNoEnergy::Reflect(engine::ClassBuilder<PopupNoEnergy>& c) {
    c.Base("LmPopup").Method("OnBtnAd", &PopupNoEnergy::OnBtnAd);
}

void PopupNoEnergy::OnEnable() {
    LmEventMgr::Instance().On("AD_" + std::to_string(AdId), LmBind(this, &PopupNoEnergy::_onAd), this);
}

void PopupNoEnergy::OnDisable() { LmEventMgr::Instance().TargetOff(this); }

void PopupNoEnergy::OnBtnAd() {
    if (_granted) return;  // closing already
    LmAdMgr::Instance().RewardVideo(AdId, {});
}

void PopupNoEnergy::_onAd(LmEventArgs&) {
    // The popup fades out before it goes: a reward arriving meanwhile is not paid twice.
    if (_granted) return;
    _granted = true;
    BagMgr::Instance().UpdateItemNum(BagMgr::EnergyId, RewardEnergy);
    // A fade still running would drop the close: then the popup goes at once.
    if (IsFading()) LmUiMgr::Instance().RemoveUI(Prefab, false);
    else OnClickBtnClose();
}
