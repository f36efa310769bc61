/*
 * Times a temporary beam and keeps it pointed along the tank's heading. Init sets the lifetime and
 * starts the load; Update counts the time whether or not the beam has arrived, so a slow load
 * shortens the time it is seen.
 */
#include "fight/weapons/WeaponCtrl4007.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/task/TaskScheduler.h"
#include "fight/TankCtrl.h"
#include "fight/bullets/BulletCtrl4007.h"
#include "framework/res/LmResUtils.h"

void WeaponCtrl4007::Init() {
    // A DurationAdd of 50 gives 10 x 1.5 = 15 s.
    _duration = BaseDuration * (1 + Attr(cfgs::EAttrKey::DurationAdd) / 100);
    _curDuration = 0;
    engine::Spawn(LoadBeam(engine::Ref<WeaponCtrl4007>(this)));
}

bool WeaponCtrl4007::Init(int32_t id) {
    engine::Log::Warning("the cosmic cannon is not a table weapon (" + std::to_string(id) + ")");
    return false;
}

engine::Task<void> WeaponCtrl4007::LoadBeam(engine::Ref<WeaponCtrl4007> self) {
    WeaponCtrl4007* cannon = self.Get();
    if (!cannon) co_return;
    // Loaded as a child of the cannon's node, so turning that node in Update turns the beam.
    engine::Ref<engine::Node> beam = co_await LmResUtils::Instantiate(BeamPath, cannon->GetNode());
    if (!beam) co_return;
    // The cannon may have ended while the beam loaded; the beam is its child and goes with it.
    if (!self) co_return;
    if (auto* ctrl = beam->GetComponent<BulletCtrl4007>()) {
        ctrl->Init();
    } else {
        engine::Log::Warning(std::string(BeamPath) + " has no BulletCtrl4007");
    }
}

void WeaponCtrl4007::Update() {
    float dt = engine::Time::DeltaTime();
    _curDuration += dt;
    if (_curDuration >= _duration) {
        GetNode()->Destroy();
        return;
    }
    // Without a tank the last heading stays, while the life above has already been counted.
    TankCtrl* tank = Tank();
    if (!tank) return;
    engine::Vec2 dir = tank->LastDir;
    // 57.29578 turns radians into degrees, and the sign is flipped for the turn about y: a
    // direction of (0, 1) gives -90.
    GetNode()->SetLocalEulerAngles({0, -std::atan2(dir.y, dir.x) * 57.29578f, 0});
}
