/*
 * Reads the count from LmRedDotMgr on each refresh, ignoring the event's arguments.
 */
#include "framework/red_dot/LmRedDot.h"

#include "engine/core/Node.h"
#include "framework/events/LmDelegate.h"
#include "framework/events/LmEventMgr.h"
#include "framework/red_dot/LmRedDotMgr.h"

void LmRedDot::Register() { engine::ComponentRegistry::Register<LmRedDot>("LmRedDot"); }

void LmRedDot::Awake() {
    // The event name is fixed here; changing redDotName later alters only the count read.
    LmEventMgr::Instance().On("RedDot_" + LmNodeNameText(redDotName), LmBind(this, &LmRedDot::OnRedDot), this);
}

void LmRedDot::OnDestroy() { LmEventMgr::Instance().TargetOff(this); }

void LmRedDot::Refresh() { GetNode()->SetActive(LmRedDotMgr::Instance().GetResult(redDotName) > 0); }
