/*
 * Start draws the current unlock state through Apply, then subscribes OnUnlock for a later change.
 * Both switch on unlockType and act on the component's own node or on the image's material, while
 * the tap handler only shows a tip.
 */
#include "framework/unlock/LmUnlockCtrl.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "framework/events/LmDelegate.h"
#include "framework/events/LmEventMgr.h"
#include "framework/ui/LmUiMgr.h"
#include "framework/unlock/LmUnlockMgr.h"

void LmUnlockCtrl::Reflect(engine::ClassBuilder<LmUnlockCtrl>& c) {
    c.Field("unlockId", &LmUnlockCtrl::unlockId)
        .Field("unlockType", &LmUnlockCtrl::unlockType)
        .Field("img", &LmUnlockCtrl::img)
        .Field("matGray", &LmUnlockCtrl::matGray)
        .Method("OnClickLock", &LmUnlockCtrl::OnClickLock);
}

void LmUnlockCtrl::Register() { engine::ComponentRegistry::Register<LmUnlockCtrl>("LmUnlockCtrl"); }

void LmUnlockCtrl::Start() {
    Apply(LmUnlockMgr::Instance().IsUnlocked(unlockId));
    // The name must match what LmUnlockMgr::Unlock emits, "Unlock_7" for id 7. The last argument
    // ties the subscription to this object, so that TargetOff can drop it.
    LmEventMgr::Instance().On("Unlock_" + std::to_string(unlockId), LmBind(this, &LmUnlockCtrl::OnUnlock), this);
}

// Dropped here and not on disable: a Hide control deactivates its own node and still needs the
// event that shows it again.
void LmUnlockCtrl::OnDestroy() { LmEventMgr::Instance().TargetOff(this); }

void LmUnlockCtrl::Apply(bool unlocked) {
    switch (unlockType) {
        case LmUnlockType::Hide: GetNode()->SetActive(unlocked); return;
        case LmUnlockType::Gray:
            if (engine::ui::Image* image = img.Get(); image && matGray != engine::ui::UiMaterial::Default)
                image->Material = unlocked ? engine::ui::UiMaterial::Default : matGray;
            return;
        // The node is the overlay itself, so the sense is the reverse of Hide: unlocked turns it
        // off.
        case LmUnlockType::Lock: GetNode()->SetActive(!unlocked); return;
    }
    // Each case returns, so only a value outside the enum, such as 3, gets here.
    engine::Log::Error("LmUnlockCtrl on " + GetNode()->Name() + ": unlockType " +
                       std::to_string(static_cast<int>(unlockType)) + " is out of range");
}

void LmUnlockCtrl::OnUnlock(LmEventArgs&) {
    switch (unlockType) {
        case LmUnlockType::Hide:
            if (!GetNode()->ActiveSelf()) GetNode()->SetActive(true);
            return;
        case LmUnlockType::Gray:
            if (engine::ui::Image* image = img.Get()) image->Material = engine::ui::UiMaterial::Default;
            return;
        case LmUnlockType::Lock:
            if (GetNode()->ActiveSelf()) GetNode()->SetActive(false);
            return;
    }
}

void LmUnlockCtrl::OnClickLock() { LmUiMgr::Instance().ShowTipsBar(LmUnlockMgr::Instance().GetUnlockTip(unlockId), 2); }
