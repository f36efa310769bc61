/*
 * Drives one monster from initialisation to its return to the pool. Each frame Update first runs
 * the life step (age, freeze timer, relocation) and then either knockback or the current movement
 * mode. Damage, kills and expired lifetimes all lower CurHp to zero or below and meet in PlayDie,
 * whose animation event or direct fallback leads to OnAnimDieEnd for drops and removal. Nodes are
 * reused, so Init has to run before each life, and SetMoveType after it, since the reset puts the
 * mode back to Track.
 */
#include "fight/monsters/MonsterCtrl.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "fight/monsters/BoxCtrl.h"
#include "fight/monsters/FightLink.h"
#include "fight/monsters/MonsterCtrl1050.h"
#include "fight/monsters/MonsterCtrl1089.h"
#include "fight/monsters/MonsterCtrl4001.h"
#include "fight/monsters/MonsterMgr.h"
#include "fight/pickups/PickupMgr.h"
#include "framework/res/LmPoolMgr.h"
#include "tables/LmCfgUtils.h"

using engine::Vec3;

namespace {
constexpr engine::Color White{1, 1, 1, 1};
constexpr engine::Color IceBlue{0, 0, 1, 1};
// Closer than this to the tank (0.08 units) a chasing monster stands still.
constexpr float TrackStopSqrDistance = 0.0064f;
// The sideways swing of HorWave reaches 0.16 units to either side; at frequency 8 one full swing
// takes 2 * pi / 8, about 0.79 s.
constexpr float HorWaveAmplitude = 0.16f;
engine::TagId PlayerTag() {
    static const engine::TagId tag = engine::Tags::Intern("Player");
    return tag;
}
constexpr float HorWaveFrequency = 8.0f;
}  // namespace

// Id 1050 with SubId 2 gives "1050_2.prefab" in the prefab folder. Return rebuilds the same
// address from the node's name, so the two must stay in step.
std::string MonsterCtrl::PrefabPath(const cfgs::MonsterKey& key) {
    return std::string(PrefabFolder) + std::to_string(key.Id) + "_" + std::to_string(key.SubId) + ".prefab";
}

void MonsterCtrl::Reflect(engine::ClassBuilder<MonsterCtrl>& c) {
    // OnAnimDieEnd is exposed by name because the end event of the "Die" animation calls it;
    // renaming it here would leave dying monsters in place.
    c.Field("Col", &MonsterCtrl::Col)
        .Field("Anim", &MonsterCtrl::Anim)
        .Field("Spr", &MonsterCtrl::Spr)
        .Field("HitFlash", &MonsterCtrl::HitFlash)
        .Field("DmgPos", &MonsterCtrl::DmgPos)
        .Method("OnAnimDieEnd", &MonsterCtrl::OnAnimDieEnd);
}

void MonsterCtrl::RegisterAll() {
    const std::string base = "Fight.Monsters.MonsterCtrl";
    engine::ComponentRegistry::Register<MonsterCtrl>(base);
    engine::ComponentRegistry::Register<MonsterCtrl1050>(base + "1050")
        .Base(base)
        .Field("SrBoomArea", &MonsterCtrl1050::SrBoomArea);
    engine::ComponentRegistry::Register<MonsterCtrl1089>(base + "1089").Base(base).Field("FirePos",
                                                                                       &MonsterCtrl1089::FirePos);
    engine::ComponentRegistry::Register<MonsterCtrl4001>(base + "4001").Base(base);
    engine::ComponentRegistry::Register<BoxCtrl>("Fight.Monsters.BoxCtrl").Base(base);
}

// ---------------------------------------------------------------- life cycle

bool MonsterCtrl::Init(const cfgs::MonsterKey& key, std::optional<cfgs::BossData> bossData) {
    // Looked up before anything is written, so an unknown key leaves the monster as it was.
    const cfgs::Monster* cfg = cfgs::LmCfgUtils::Tables().TbMonster.Get(key.Id, key.SubId);
    if (!cfg) return false;
    Data.emplace(*cfg, FightLink::TankLv(), FightLink::TankAttr(cfgs::EAttrKey::Noise));
    BossData = std::move(bossData);
    // Comes after Data is built, because the crowd flag is worked out from its configuration.
    ResetState();
    return true;
}

void MonsterCtrl::ResetState() {
    _moveType = cfgs::EMonsterMoveType::Track;
    _moveArgs = {};
    _knockbackDir = {};
    _knockbackSpd = 0;
    KnockbackTime = 0;
    IsAutoDie = false;
    // HorWave swings around this point, so the node must already stand at its spawn place when
    // Init runs.
    _startPos = GetNode()->Position();
    LastAtkTime = 0;
    IsIced = false;
    IceLeftTime = 0;
    LifeTime = 0;
    _curLifeTime = 0;
    DisableResetPos = false;
    _radius = Col ? Col->WorldRadius() : 0.0f;
    _inCrowd = Col && Data && Data->Cfg && !Data->Cfg->FlyUnit;
    _lineYoyoDuration = _lineYoyoTime = 0;
    _lineYoyoSpdDir = 1;
    // A pooled node comes back showing its last death frame and perhaps a freeze tint.
    if (Spr) Spr->SetColor(White);
    // Read once here, so that _moveTrack can compare directions without touching the sprite.
    _flipX = Spr && Spr->FlipX();
    if (HitFlash) HitFlash->Reset();
    if (Anim) Anim->SetEnabled(true);
    // Must agree with the "Walk" state started below: _moveTrack changes the animation only when
    // this flag changes.
    _walking = true;
    PlayState("Walk");
}

void MonsterCtrl::Update() {
    const float dt = engine::Time::DeltaTime();
    // False means dead, or just killed by its lifetime; moving on would push a dying monster
    // around.
    if (!UpdateLife(dt)) return;
    if (KnockbackTime > 0)
        _knockback(dt);
    else
        _move(dt);
}

// Age is counted for frozen monsters as well, so a freeze does not prolong LifeTime. With LifeTime
// 3 the monster dies in the first frame whose summed time reaches 3 s.
bool MonsterCtrl::UpdateLife(float dt) {
    if (!Data || Data->CurHp <= 0) return false;
    _curLifeTime += dt;
    if (LifeTime > 0 && LifeTime <= _curLifeTime) {
        AutoDie();
        return false;
    }
    if (IceLeftTime > 0) {
        IceLeftTime -= dt;
        // Ends the ordinary freeze only: if the global one still holds, UnIce leaves the monster
        // frozen.
        if (IceLeftTime <= 0) UnIce(false);
    }
    if (!DisableResetPos && FightLink::Tank()) {
        if ((Position() - FightLink::TankPos()).SqrMagnitude() > ResetPosSqrDistance)
            MonsterMgr::Instance().ResetPos(this);
    }
    return true;
}

void MonsterCtrl::OnDestroy() {
    // Monsters that are not in the grid have nothing to be forgotten.
    if (_registered) MonsterMgr::Instance().Forget(this);
}

void MonsterCtrl::Return() {
    std::string name = GetNode()->Name();
    const std::string clone = "(Clone)";
    // Every "(Clone)" is cut out wherever it stands, so "1050_2(Clone)" returns under the address
    // of "1050_2".
    for (size_t at = name.find(clone); at != std::string::npos; at = name.find(clone)) name.erase(at, clone.size());
    LmPoolMgr::Instance().Return(std::string(PrefabFolder) + name + ".prefab", GetNode());
}

void MonsterCtrl::OnAnimDieEnd() {
    if (!IsAutoDie && Data && Data->Cfg) {
        const cfgs::Monster& cfg = *Data->Cfg;
        // A chance of 100 drops without a roll; any other value needs a roll below it.
        const bool dropExp = cfg.ExpChance == 100 || engine::Random::Range(0, 100) < cfg.ExpChance;
        if (dropExp) PickupMgr::Instance().CreateExp(Position(), cfg.Exp, false);
        if (BossData) PickupMgr::Instance().CreateWanted(Position(), *BossData);
    }
    if (Spr) Spr->SetColor(White);
    // Comes last: the drops above still need this monster's position and boss data.
    MonsterMgr::Instance().RemoveMonster(this);
}

// ---------------------------------------------------------------- damage and debuffs

void MonsterCtrl::ShowNumber(int value, LmEDmgType type) const {
    if (DmgPos) FightLink::ShowTextFly(DmgPos->Position(), std::to_string(value), type);
}

void MonsterCtrl::PlayDie() {
    if (Anim) {
        // A freeze may have stopped the animator; without this "Die" would not advance and its end
        // event would not come.
        Anim->SetEnabled(true);
        const engine::AnimatorControllerPtr& controller = Anim->Controller();
        if (controller && controller->Find("Die") && Anim->Play("Die")) return;
    }
    // Reached when there is no animator, no controller, no "Die" state, or Play refuses, so the
    // death still ends. It runs inside the caller's Hurt, Kill or AutoDie, which therefore touch
    // nothing after PlayDie.
    OnAnimDieEnd();
}

void MonsterCtrl::PlayState(const char* state) {
    if (!Anim) return;
    const engine::AnimatorControllerPtr& controller = Anim->Controller();
    // A state the controller lacks is skipped and the current one goes on playing.
    if (controller && controller->Find(state)) Anim->Play(state);
}

void MonsterCtrl::Knockback(float value) {
    if (!Data || !Data->Cfg) return;
    // The three knockback values add up to a multiple of the current speed: speed 0.5 with a sum
    // of 4 gives 2 units per second.
    _knockbackSpd = Data->CurSpd * (Data->Cfg->Knockback + value + Data->ExtKnockback);
    if (_knockbackSpd <= 0) return;
    _knockbackDir = (Position() - FightLink::TankPos()).Normalized();
    // A further hit during a push restarts the time and takes a new direction instead of adding to
    // the old push.
    KnockbackTime = KnockbackDuration;
}

void MonsterCtrl::_knockback(float dt) {
    GetNode()->SetPosition(Position() + _knockbackDir * (_knockbackSpd * dt));
    KnockbackTime -= dt;
}

void MonsterCtrl::Hurt(const LmDmgData& dmgData) {
    // The health test keeps a dying monster from being hit again, which would restart its death.
    if (!DmgPos || !Data || Data->CurHp <= 0) return;
    ShowNumber(dmgData.Dmg, dmgData.DmgType);
    // The killing hit flashes too: a crowd monster dies at its first hit, and the white
    // over the first frames of its death is what tells the player it was struck.
    if (HitFlash) HitFlash->Flash();
    Data->CurHp -= dmgData.Dmg;
    if (Data->CurHp < 1) PlayDie();
}

void MonsterCtrl::Ice(bool fromAirCooler, float chance, float time) {
    // A dying monster is left alone: its timers no longer run, so a freeze would stop its
    // death animation for good.
    if (!Data || Data->CurHp <= 0) return;
    if (fromAirCooler) {
        IsIced = true;
    } else {
        // There is no roll here: strength is compared with resistance. ResF 0.5 and ExtFreeze 0.25
        // leave 0.25, so a strength of 0.25 fails and 0.3 freezes.
        const float resist = Data->Cfg ? Data->Cfg->ResF - Data->ExtFreeze : 0;
        if (chance <= resist) return;
        // A new freeze replaces the time left, even when it is shorter.
        IceLeftTime = time;
    }
    if (Anim) Anim->SetEnabled(false);
    if (Spr) Spr->SetColor(IceBlue);
}

// The global and the ordinary freeze are kept apart, and the monster thaws when both are over. If
// the global one ends with 1 s of ordinary freeze left, it stays blue and still until that second
// has run down.
void MonsterCtrl::UnIce(bool fromAirCooler) {
    if (fromAirCooler) {
        IsIced = false;
    } else {
        IceLeftTime = 0;
        if (IsIced) return;
    }
    if (IceLeftTime <= 0) {
        if (Anim) Anim->SetEnabled(true);
        if (Spr) Spr->SetColor(White);
    }
}

void MonsterCtrl::Kill(bool isAutoDie) {
    // Kill resistance is tested here but not in AutoDie, so an expired lifetime ends resistant
    // monsters too.
    if (!Data || Data->CurHp <= 0 || (Data->Cfg && Data->Cfg->ResK)) return;
    // Shown before CurHp is cleared, since the number is the health taken.
    ShowNumber(Data->CurHp, LmEDmgType::Normal);
    Data->CurHp = 0;
    // Set before PlayDie, which may end the death at once and read this flag to decide on drops.
    IsAutoDie = isAutoDie;
    PlayDie();
}

void MonsterCtrl::AutoDie() {
    if (!Data || Data->CurHp <= 0) return;
    Data->CurHp = 0;
    IsAutoDie = true;
    PlayDie();
}

// ---------------------------------------------------------------- movement

void MonsterCtrl::FaceBySign(float sign) {
    engine::SpriteRenderer* spr = Spr.Get();
    if (!spr) return;
    // A sign of 0 keeps the present facing; the cached flag is then read back from the sprite.
    if (sign < 0) spr->SetFlipX(true);
    if (sign > 0) spr->SetFlipX(false);
    _flipX = spr->FlipX();
}

void MonsterCtrl::SetMoveType(cfgs::EMonsterMoveType moveType, MonsterMoveArgs args) {
    _moveType = moveType;
    _moveArgs = args;
    switch (moveType) {
        case cfgs::EMonsterMoveType::HorWave: FaceBySign(static_cast<float>(args.Sign)); break;
        case cfgs::EMonsterMoveType::LineYoyo: {
            _lineYoyoTime = 0;
            _lineYoyoSpdDir = 1;
            // The eased swing peaks at pi / 2 times its average speed, so the leg is stretched by
            // that factor. A length of 4 at speed 2 takes 4 * pi / (2 * 2), about 3.14 s, rather
            // than 2 s.
            const Vec3 span = args.End - args.Start;
            const float length = span.Magnitude();
            const float spd = Data ? Data->CurSpd : 0;
            // The peak speed of the eased swing equals CurSpd.
            _lineYoyoDuration = length * engine::Pi / (2 * spd);
            // A leg of almost no length has no direction to face and would divide by zero.
            FaceBySign(length > 1e-5f ? span.x / length : 0);
            break;
        }
        case cfgs::EMonsterMoveType::Line: FaceBySign(args.Dir.x); break;
        case cfgs::EMonsterMoveType::Track: break;
    }
}

void MonsterCtrl::_move(float dt) {
    if (IsFrozen()) return;
    switch (_moveType) {
        case cfgs::EMonsterMoveType::Track: _moveTrack(dt); break;
        case cfgs::EMonsterMoveType::Line: _moveLine(dt); break;
        case cfgs::EMonsterMoveType::LineYoyo: _moveLineYoyo(dt); break;
        case cfgs::EMonsterMoveType::HorWave: _moveHorWave(); break;
    }
    // The grid lists monsters by cell, so the cell is brought up to date after the step.
    MonsterMgr::Instance().UpdateMonsterCell(this);
}

void MonsterCtrl::_moveTrack(float dt) {
    if (!FightLink::Tank()) return;
    Vec3 toTank = FightLink::TankPos() - Position();
    // Height is dropped, so the chase stays on the plane and a tank at another height does not
    // slow it.
    toTank.y = 0;
    const bool moving = toTank.SqrMagnitude() > TrackStopSqrDistance;
    // The state is played on a change only; playing it every frame could restart the animation.
    if (moving != _walking) {
        _walking = moving;
        PlayState(moving ? "Walk" : "Idle");
    }
    if (!moving) return;
    GetNode()->SetPosition(Position() + toTank.Normalized() * (Data->CurSpd * dt));
    // The sprite is touched only to turn it: reading it every frame cost a cache miss
    // per monster.
    const bool turn = (toTank.x < 0 && !_flipX) || (toTank.x > 0 && _flipX);
    if (engine::SpriteRenderer* spr = turn ? Spr.Get() : nullptr) {
        spr->SetFlipX(toTank.x < 0);
        _flipX = toTank.x < 0;
    }
}

void MonsterCtrl::_moveLine(float dt) {
    GetNode()->SetPosition(Position() + _moveArgs.Dir * (Data->CurSpd * dt));
}

// The clock runs up to the leg's duration and back down to 0, turning at each end. Time past an
// end is not carried over: the monster is set exactly on End or Start and the direction flips.
void MonsterCtrl::_moveLineYoyo(float dt) {
    _lineYoyoTime += static_cast<float>(_lineYoyoSpdDir) * dt;
    // An endless or undefined leg (speed 0) keeps the monster on its start point.
    const float p = _lineYoyoDuration > 0 ? _lineYoyoTime / _lineYoyoDuration : 0;
    if (p <= 0) {
        GetNode()->SetPosition(_moveArgs.Start);
        _lineYoyoSpdDir = 1;
    } else if (p >= 1) {
        GetNode()->SetPosition(_moveArgs.End);
        _lineYoyoSpdDir = -1;
    } else {
        // Slow at both ends and fastest in the middle: p = 0.25 gives about 0.15 of the way, p =
        // 0.5 exactly half.
        const float eased = 0.5f - 0.5f * std::cos(p * engine::Pi);
        GetNode()->SetPosition(_moveArgs.Start + (_moveArgs.End - _moveArgs.Start) * eased);
    }
}

// The position is computed from the age and not added up, so any push from outside is overwritten
// at the next step. X advances at half of CurSpd: speed 1 and Sign 1 give 1 unit after 2 s.
void MonsterCtrl::_moveHorWave() {
    const float t = _curLifeTime;
    const auto d = static_cast<float>(_moveArgs.Sign);
    GetNode()->SetPosition({_startPos.x + d * Data->CurSpd * 0.5f * t, _startPos.y,
                            _startPos.z + d * HorWaveAmplitude * std::sin(HorWaveFrequency * t)});
}

// ---------------------------------------------------------------- contact with the tank

bool MonsterCtrl::CanHurtTank(const engine::Collider* other) const {
    return Data && Data->Cfg && Data->CurHp >= 1 && !IsFrozen() && other && other->GetTagId() == PlayerTag();
}

void MonsterCtrl::HurtTank(int dmg, LmEDmgType type) { FightLink::HurtTank(LmDmgData(this, dmg, type)); }

void MonsterCtrl::_onContactStart(engine::Collider* other) {
    if (!CanHurtTank(other)) return;
    // The first touch hurts at once, without asking for the interval; the stamp then holds back
    // _onContactStay. Entering at 10.0 s, the next hit comes in the first frame from 10.5 s on.
    HurtTank(Data->Cfg->Atk, LmEDmgType::Normal);
    LastAtkTime = engine::Time::TimeSinceStart();
}

void MonsterCtrl::_onContactStay(engine::Collider* other) {
    // No time is stamped while the monster is frozen, so one that thaws against the tank can
    // strike as soon as the interval since its last hit is over.
    if (!CanHurtTank(other)) return;
    const double now = engine::Time::TimeSinceStart();
    if (now - LastAtkTime < ContactInterval) return;
    LastAtkTime = now;
    HurtTank(Data->Cfg->Atk, LmEDmgType::Normal);
}

void MonsterCtrl::_onContactEnd(engine::Collider* other) {
    // Only the tank's contact counts: leaving a pickup or a bullet must not reset it.
    if (!other || other->GetTagId() == PlayerTag()) LastAtkTime = 0;
}

// The engine callbacks are final and just forward; subclasses change contact behaviour through the
// virtual start and stay hooks.
void MonsterCtrl::OnTriggerEnter(engine::Collider* other) { _onContactStart(other); }
void MonsterCtrl::OnTriggerStay(engine::Collider* other) { _onContactStay(other); }
void MonsterCtrl::OnTriggerExit(engine::Collider* other) { _onContactEnd(other); }
