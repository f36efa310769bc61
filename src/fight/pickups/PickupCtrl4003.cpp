#include "fight/pickups/PickupCtrl4003.h"

#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "fight/pickups/PickupMgr.h"

void PickupCtrl4003::Start() {
    // Start runs once per component, so a pooled coin keeps its one endless spin.
    engine::NodeTweens::ScaleX(GetNode(), -1, SpinTime)
        .SetEase(engine::Ease::InOutCubic)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetLink(GetNode());
}

void PickupCtrl4003::Pickup() {
    PickupMgr::Instance().AddGold(10);
    _finish(4003);
}
