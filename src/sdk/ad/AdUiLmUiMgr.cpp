/*
 * Passes each call straight to the LmUiMgr singleton, looked up at call time, and keeps no state.
 */
#include "sdk/ad/AdUiLmUiMgr.h"

#include "framework/ui/LmUiMgr.h"

void AdUiLmUiMgr::ShowTipsBar(const std::string& tips, float time) { LmUiMgr::Instance().ShowTipsBar(tips, time); }

void AdUiLmUiMgr::ShowBlockLayer() { LmUiMgr::Instance().ShowBlockLayer(); }

void AdUiLmUiMgr::HideBlockLayer() { LmUiMgr::Instance().HideBlockLayer(); }
