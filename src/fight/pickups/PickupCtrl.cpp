/*
 * Runs the flight that pickups share and their way back to the pool. Attract() fixes a start
 * velocity and an acceleration from where the tank is at that moment. Update() then advances the
 * flight clock, first outward and then toward the tank's current position, and calls the kind's
 * Pickup() on arrival. A kind can end its collection with _finish(), which unlists, pools and
 * counts it.
 */
#include "fight/pickups/PickupCtrl.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "fight/monsters/FightLink.h"
#include "fight/pickups/HpMiniCtrl.h"
#include "fight/pickups/PickupCtrl4001.h"
#include "fight/pickups/PickupCtrl4002.h"
#include "fight/pickups/PickupCtrl4003.h"
#include "fight/pickups/PickupCtrl4004.h"
#include "fight/pickups/PickupCtrl4005.h"
#include "fight/pickups/PickupCtrl4006.h"
#include "fight/pickups/PickupCtrl4007.h"
#include "fight/pickups/PickupCtrl4008.h"
#include "fight/pickups/PickupCtrl4009.h"
#include "fight/pickups/PickupCtrl4010.h"
#include "fight/pickups/PickupCtrl4012.h"
#include "fight/pickups/PickupMgr.h"
#include "framework/res/LmPoolMgr.h"

using engine::Vec3;

namespace {
// Drops the height, so the flight stays level and a difference in y never delays the arrival.
Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }
}  // namespace

void PickupCtrl::Attract() {
    _isAttracted = true;
    // Normalized() is zero closer than 0.00001: a pickup under the tank starts homing.
    _v0 = Flat(GetNode()->Position() - FightLink::TankPos()).Normalized() * Spd;
    // The size is 1 / 0.2 = 5 units/s² for a start speed of 1; the homing below uses twice that.
    _a = _v0 / DecTime;
}

void PickupCtrl::Return() {
    _isAttracted = false;
    _v0 = {};
    _a = {};
    _time = 0;
    // PoolName must hold the address the node was loaded from; the manager sets it when it places
    // the pickup.
    LmPoolMgr::Instance().Return(PoolName, GetNode());
}

void PickupCtrl::Update() {
    const float dt = engine::Time::DeltaTime();
    if (!_isAttracted || dt == 0) return;
    _time += dt;
    engine::Node* node = GetNode();
    if (_time <= DecTime) {
        node->SetPosition(node->Position() + (_v0 + _a * _time) * dt);
        return;
    }
    const Vec3 d = Flat(FightLink::TankPos() - node->Position());
    const float dist = d.Magnitude();
    if (dist * dist <= ArriveSqrDistance) {
        Pickup();
        return;
    }
    // Past the arrival test dist is above 0.04, so the division is sound. With the tank straight
    // behind the start direction, 0.3 s into the flight gives 10 x 0.3 - 1 = 2 units/s toward it,
    // and MaxSpd is reached at 0.58 s.
    Vec3 v = _v0 + d / dist * (2 * _a.Magnitude()) * _time;
    if (v.Magnitude() > MaxSpd) v = v.Normalized() * MaxSpd;
    // A step that reaches the tank collects: at top speed one frame moves further than
    // the arrival radius, and at low frame rates the pickup would otherwise jump over
    // the tank for ever.
    if (v.Magnitude() * dt >= dist) {
        // At 4.8 units/s a frame of 1/60 s covers 0.08 units, twice the arrival radius.
        node->SetPosition(node->Position() + d);
        Pickup();
        return;
    }
    node->SetPosition(node->Position() + v * dt);
}

// Gems and markers are not in the box-pickup list, so for them RemovePickup finds nothing and they
// leave their own lists first.
void PickupCtrl::_finish(int32_t countId) {
    PickupMgr& mgr = PickupMgr::Instance();
    mgr.RemovePickup(this);
    Return();
    if (countId != 0) mgr.AddPickupCount(countId);
}

void PickupCtrl::RegisterAll() {
    using engine::ComponentRegistry;
    const std::string base = "Fight.Pickups.PickupCtrl";
    ComponentRegistry::Register<PickupCtrl>(base);
    ComponentRegistry::Register<PickupCtrl4001>(base + "4001").Base(base);
    ComponentRegistry::Register<PickupCtrl4002>(base + "4002").Base(base);
    ComponentRegistry::Register<PickupCtrl4003>(base + "4003").Base(base);
    ComponentRegistry::Register<PickupCtrl4004>(base + "4004").Base(base);
    ComponentRegistry::Register<PickupCtrl4005>(base + "4005").Base(base);
    ComponentRegistry::Register<PickupCtrl4006>(base + "4006").Base(base);
    ComponentRegistry::Register<PickupCtrl4007>(base + "4007").Base(base);
    ComponentRegistry::Register<PickupCtrl4008>(base + "4008").Base(base);
    ComponentRegistry::Register<PickupCtrl4009>(base + "4009").Base(base);
    ComponentRegistry::Register<PickupCtrl4010>(base + "4010").Base(base);
    ComponentRegistry::Register<PickupCtrl4012>(base + "4012").Base(base);
    ComponentRegistry::Register<HpMiniCtrl>("Fight.Pickups.HpMiniCtrl").Base(base);
}
