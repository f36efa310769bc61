/*
 * Runs a boss's reward marker from placement to its bounty popup. Init() stores the boss data and
 * gets an arrow from the tank, and Update() aims that arrow and tests the distance. Pickup() first
 * pools the marker and then starts a task that opens the popup, so the task must not depend on the
 * marker.
 */
#include "fight/pickups/PickupCtrl4005.h"

#include <functional>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/task/Awaitables.h"
#include "engine/task/Task.h"
#include "engine/task/TaskScheduler.h"
#include "fight/Arrow.h"
#include "fight/FightMgr.h"
#include "fight/IWantedPopup.h"
#include "fight/TankCtrl.h"
#include "fight/monsters/FightLink.h"
#include "fight/pickups/PickupMgr.h"
#include "framework/ui/LmPage.h"
#include "framework/ui/LmUiMgr.h"

using engine::Vec3;

void PickupCtrl4005::Init(const cfgs::BossData& bossData) {
    // Stored before the early return, so a reused marker carries the new boss's data even though
    // it keeps its arrow.
    _bossData = bossData;
    if (_arrow) return;
    TankCtrl* tank = FightLink::Tank();
    Arrow* arrow = tank ? tank->CreateArrow() : nullptr;
    if (!arrow) return;
    arrow->Init(bossData.RewardType);
    _arrow = arrow;
}

void PickupCtrl4005::Update() {
    _updateArrow();
    if (!FightLink::Tank()) return;
    if ((FightLink::TankPos() - GetNode()->Position()).SqrMagnitude() <= PickupSqrDistance) Pickup();
}

void PickupCtrl4005::_updateArrow() {
    if (Arrow* arrow = _arrow.Get()) arrow->PointAt(GetNode()->Position(), true);
}

void PickupCtrl4005::Pickup() {
    PickupMgr& mgr = PickupMgr::Instance();
    mgr.RemoveWanted(this);
    _finish(4005);
    if (!FightMgr::Instance().GameOver) _openWanted();
}

namespace {

// A bounty taken while another is still up waits for it to close: opening then would be
// ignored, and the second bounty lost.
engine::Task<void> OpenWanted(cfgs::BossData bossData) {
    std::function<bool()> closed = [] { return !LmUiMgr::Instance().IsOpenOrLoading(IWantedPopup::Prefab); };
    if (!closed()) co_await engine::WaitUntil(closed);
    // Checked again because the fight may have ended or the tank gone during the wait.
    if (FightMgr::Instance().GameOver || !FightLink::Tank()) co_return;
    engine::Time::SetTimeScale(0);
    LmUiMgr::Instance().AddUI(
        IWantedPopup::Prefab, LmEUiLayer::Popup,
        [bossData](engine::Node* node) {
            if (auto* popup = dynamic_cast<IWantedPopup*>(LmPage::Of(node))) popup->Init(bossData);
        },
        FightMgr::ResumeUnlessOver);
}

}  // namespace

// The task gets its own copy: the marker is already pooled, and its next Init() may overwrite
// _bossData during the wait.
void PickupCtrl4005::_openWanted() { engine::Spawn(OpenWanted(_bossData)); }

void PickupCtrl4005::OnDisable() {
    // A marker back in its pool points at nothing.
    if (Arrow* arrow = _arrow.Get()) arrow->GetNode()->SetActive(false);
}

void PickupCtrl4005::OnDestroy() {
    // The arrow hangs on the tank, not on this node, so it would outlive the marker.
    if (Arrow* arrow = _arrow.Get()) arrow->GetNode()->Destroy();
}
