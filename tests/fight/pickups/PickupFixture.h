#pragma once
// Pickup tests on the monster fixture's small fight: the tank (HP 10000) at the origin
// with a pickup zone of radius 0.8 on a child node, the game's own pickup templates and
// fight art, the guide-arrow template on the tank, and helpers that create pickups and
// wait until they are on the map.
#include <string>

#include "engine/core/Ref.h"
#include "fight/monsters/MonsterFixture.h"
#include "fight/pickups/HpMiniCtrl.h"
#include "fight/pickups/PickupCtrl.h"
#include "fight/pickups/PickupCtrl4001.h"
#include "fight/pickups/PickupCtrl4005.h"
#include "fight/pickups/PickupMgr.h"

namespace pickuptest {

constexpr float Frame = monstertest::Frame;
constexpr float ZoneRadius = 0.8f;

class PickupTest : public monstertest::MonsterTest {
protected:
    PickupTest();

    // Load, the tank with its zone and arrows; the tank sits at pos.
    void Start(engine::Vec3 pos = {});

    static PickupMgr& Pickups() { return PickupMgr::Instance(); }
    static engine::Ref<PickupCtrl4001> Gem(engine::Vec3 pos, int exp, bool isExt = false);
    static engine::Ref<PickupCtrl4005> Marker(engine::Vec3 pos, cfgs::ERewardType type = cfgs::ERewardType::Wanted1);
    static engine::Ref<PickupCtrl> BoxPickup(engine::Vec3 pos, int32_t id);
    static engine::Ref<HpMiniCtrl> HpMini(engine::Vec3 pos);
    // Frames of dt until the pickup is back in its pool (its node inactive), at most
    // maxSeconds; the seconds it took, or -1.
    static float UntilCollected(const PickupCtrl* pickup, float maxSeconds, float dt = Frame);
    // Idle nodes of the pool of a template address (0 without a pool).
    static int Idle(const std::string& addrKey);
    static bool OnMap(const PickupCtrl* pickup);
};

}  // namespace pickuptest
