// WeaponCtrl1013, in sections: life cycle and the doll; the frame step and the window;
// shells and bombs.
#include "fight/weapons/WeaponCtrl1013.h"

#include <limits>

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/task/TaskScheduler.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "fight/FightMgr.h"
#include "fight/FightRoot.h"
#include "fight/TankCtrl.h"
#include "fight/bullets/BulletCtrl.h"
#include "framework/events/LmTimerExt.h"
#include "framework/res/LmPoolMgr.h"
#include "framework/utils/LmVecUtils.h"

// ---- life cycle and the doll

std::string WeaponCtrl1013::DollPath() const { return std::string(DollFolder) + std::to_string(WeaponId()) + ".prefab"; }

// The shot timer starts at once, without waiting for the doll to load. _fire ignores its calls
// until a window is open and the doll is there.
bool WeaponCtrl1013::Init(int32_t id) {
    if (!WeaponCtrl::Init(id)) return false;
    _inFire = false;
    engine::Spawn(CreateDollTask(engine::Ref<WeaponCtrl1013>(this), DollPath()));
    _startShots();
    return true;
}

// A BulletNum of 4 gives a call every 0.25 s, repeated without end. The interval is set here once,
// so a later change of the effective number does not alter the rhythm.
void WeaponCtrl1013::_startShots() {
    BulletNum = EffectiveNum();
    // No shot at all without a positive volley size (an interval of 1/0 would spin).
    if (BulletNum >= 1)
        LmTimerExt::Schedule(this, LmTimerCallback(this, &WeaponCtrl::_fire), 1.0f / static_cast<float>(BulletNum), -1, 0);
}

engine::Task<void> WeaponCtrl1013::CreateDollTask(engine::Ref<WeaponCtrl1013> self, std::string path) {
    engine::Ref<engine::Node> node = co_await LmPoolMgr::Get(path, 0);
    // A true result from _seatDoll means the weapon still exists, which is why self is
    // dereferenced below without another test.
    if (!node || !_seatDoll(self.Get(), path, node)) co_return;
    self->Prefab = engine::Ref<WeaponCtrl1013Prefab>(node->GetComponent<WeaponCtrl1013Prefab>());
    self->UpdateBSpd();
}

// The weapon may have evolved during the load. Evo found Prefab empty then and had no doll to
// return, so the late doll has to go back to the pool here.
bool WeaponCtrl1013::_seatDoll(WeaponCtrl1013* weapon, const std::string& path, const engine::Ref<engine::Node>& doll) {
    TankCtrl* tank = Tank();
    if (!weapon || weapon->Disabled() || !tank) {
        LmPoolMgr::Instance().Return(path, doll);
        return false;
    }
    doll->SetParent(tank->GetNode(), false);
    doll->SetLocalPosition({});
    return true;
}

// Before the doll arrives this does nothing; CreateDollTask calls it again once Prefab is set, so
// a bonus gained during the load still counts.
void WeaponCtrl1013::UpdateBSpd() {
    WeaponCtrl1013Prefab* prefab = Prefab.Get();
    if (Disabled() || !prefab) return;
    _spin(prefab->GetNode(), TurnSign());
}

void WeaponCtrl1013::_spin(engine::Node* doll, float sign) const {
    // The old turn has to end first, or two endless tweens would rotate the same node together.
    engine::TweenManager::Instance().KillTarget(doll);
    // A BSpdAdd of 50 shortens the 12 s turn to 8 s, and 100 shortens it to 6 s.
    float period = RotateDuration / (1 + Attr(cfgs::EAttrKey::BSpdAdd) / 100);
    // FastBeyond360 keeps the full 360 degrees, which a shortest-path rotation would reduce to no
    // movement. Linear easing with incremental loops joins the turns without a pause, and the link
    // ends the tween with the doll.
    engine::NodeTweens::LocalRotate(doll, {0, 360 * sign, 0}, period, engine::RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental)
        .SetLink(doll);
}

// The tween is killed before the node returns to the pool, otherwise the pooled doll would keep
// turning. Clearing Prefab then makes _fire and UpdateBSpd do nothing.
void WeaponCtrl1013::Evo() {
    WeaponCtrl::Evo();
    if (WeaponCtrl1013Prefab* prefab = Prefab.Get()) {
        engine::TweenManager::Instance().KillTarget(prefab->GetNode());
        LmPoolMgr::Instance().Return(DollPath(), engine::Ref<engine::Node>(prefab->GetNode()));
    }
    Prefab = {};
}

// ---- the frame step and the window

void WeaponCtrl1013::Update() {
    if (!_inFire) {
        WeaponCtrl::Update();
        return;
    }
    // An open window freezes the cooldown but not the life time: the base step runs with
    // a cooldown that cannot reach Cd, then the cooldown is put back untouched.
    float saved = CurrCd;
    // Adding any finite frame time to minus infinity leaves it unchanged, so no length of frame
    // can bring the cooldown to Cd.
    CurrCd = -std::numeric_limits<float>::infinity();
    WeaponCtrl::Update();
    CurrCd = saved;
}

void WeaponCtrl1013::OnDisable() {
    WeaponCtrl::OnDisable();
    _inFire = false;
}

// This only opens the window and schedules its end; the timer from Init supplies the shots. A 3 s
// window with BulletNum 4 lets about 12 shells out.
void WeaponCtrl1013::_atk() {
    _inFire = true;
    LmTimerExt::ScheduleOnce(this, LmTimerCallback(this, &WeaponCtrl1013::_endFire), EffectiveDuration());
}

// ---- shells and bombs

void WeaponCtrl1013::_fire() {
    if (Disabled() || !_inFire) return;
    WeaponCtrl1013Prefab* prefab = Prefab.Get();
    if (!prefab || !prefab->doll || !prefab->area) return;
    _bombFrom(*prefab);
}

void WeaponCtrl1013::_bombFrom(const WeaponCtrl1013Prefab& prefab) {
    // Radius and angle are both drawn evenly, so landing points crowd toward the centre of the
    // area rather than covering the disc evenly.
    float r = engine::Random::Range(0.0f, BombSpread);
    float a = engine::Random::Range(0.0f, 360.0f);
    engine::Vec3 target = prefab.area->Position() + LmVecUtils::GetDirFromAngle3D(a) * r;
    engine::Spawn(ShellTask(engine::Ref<WeaponCtrl1013>(this), prefab.doll->Position(), target));
}

// Start and target are fixed at launch, so the shell ignores later movement of the doll. On
// arrival the shell returns to its pool whether or not the weapon still exists, and the bomb
// follows only if it does.
engine::Task<void> WeaponCtrl1013::ShellTask(engine::Ref<WeaponCtrl1013> self, engine::Vec3 from, engine::Vec3 target) {
    std::string path = ShellPrefab;
    engine::Ref<engine::Node> shell = co_await LmPoolMgr::Get(path, 0);
    if (!shell) co_return;
    if (!self || !FightMgr::Instance().FightRoot) {
        LmPoolMgr::Instance().Return(path, shell);
        co_return;
    }
    PlaceInRoot(*shell, from);
    engine::NodeTweens::Move(shell.Get(), target, ShellFlightTime).OnComplete([self, path, shell, target] {
        LmPoolMgr::Instance().Return(path, shell);
        if (WeaponCtrl1013* w = self.Get()) w->_fireTrue(target);
    });
}

// The fight root is tested again because the fight can end while a shell is in flight. The fire
// animation and sound belong to the landing, not to the launch.
void WeaponCtrl1013::_fireTrue(engine::Vec3 targetPos) {
    if (!FightMgr::Instance().FightRoot) return;
    StrikeAt(BombPrefab, targetPos);
    _playFireAnimAndAudio();
}
