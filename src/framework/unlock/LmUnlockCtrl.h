#pragma once
// Keeps a control locked until its unlock id is unlocked: hidden (Hide), greyed (Gray:
// img drawn with matGray, when both are set) or covered by the lock overlay this
// component sits on (Lock). Tapping the overlay explains the unlock condition.
//
// Lifecycle contract: the state is applied before the first frame, then "Unlock_" +
// unlockId is listened to until the component is destroyed; the event only ever
// unlocks. An unlockType the enum does not name logs one error and changes nothing.
//
// Template fields: unlockId, unlockType, img, matGray. Bindable method: OnClickLock.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "framework/events/LmEventArgs.h"
#include "framework/unlock/LmUnlockType.h"

class LmUnlockCtrl : public engine::Component {
public:
    int32_t unlockId = 0;
    LmUnlockType unlockType = LmUnlockType::Hide;
    engine::Ref<engine::ui::Image> img;
    engine::ui::UiMaterial matGray = engine::ui::UiMaterial::Default;  // Default: none set

    static void Reflect(engine::ClassBuilder<LmUnlockCtrl>& c);
    static void Register();

    // Shows the unlock condition in the tips bar for 2 seconds.
    void OnClickLock();

    void Start() override;
    void OnDestroy() override;

private:
    void Apply(bool unlocked);
    void OnUnlock(LmEventArgs&);
};
