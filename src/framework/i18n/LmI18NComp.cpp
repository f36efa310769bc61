/*
 * Routes both the "UpdateLang" event and a direct refresh into the virtual _onUpdateLang; the
 * direct one passes empty arguments.
 */
#include "framework/i18n/LmI18NComp.h"

#include "framework/events/LmEventMgr.h"

void LmI18NComp::OnEnable() {
    LmEventMgr::Instance().On("UpdateLang", LmBind(this, &LmI18NComp::OnUpdateLang), this);
    Refresh();
}

void LmI18NComp::OnDisable() { LmEventMgr::Instance().TargetOff(this); }

void LmI18NComp::_onUpdateLang(LmEventArgs&) {}

void LmI18NComp::Refresh() {
    LmEventArgs none;
    _onUpdateLang(none);
}
