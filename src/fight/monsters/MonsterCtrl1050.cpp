/*
 * Turns a death or a touch into a delayed explosion. Hurt, a non-automatic Kill and contact with
 * the tank all end in Boom, which starts a sequence that calls Blast when the fuse runs out. The
 * flag _isBooming is shared by these paths: while it is set they return early, so one life lights
 * one fuse. The marker tween and the sequence are kept as handles, because they have to be killed
 * before the marker is reset or the monster goes away.
 */
#include "fight/monsters/MonsterCtrl1050.h"

#include "engine/core/Node.h"
#include "engine/render/SpriteRenderer.h"
#include "fight/monsters/FightLink.h"

using engine::Color;
using engine::Ref;
using engine::SpriteRenderer;

namespace {
constexpr Color Red{1, 0, 0, 1};
constexpr float SlowBlink = 0.2f;
constexpr float FastBlink = 0.05f;
}  // namespace

bool MonsterCtrl1050::Init(const cfgs::MonsterKey& key, std::optional<cfgs::BossData> bossData) {
    if (!MonsterCtrl::Init(key, std::move(bossData))) return false;
    // State from an earlier life is cleared before the slow blink starts, so an initialised
    // monster never begins with a lit fuse.
    _isBooming = false;
    StopMarker();
    _markerTween = MarkerBlink(SlowBlink);
    return true;
}

static engine::Tween MarkerBlinkOf(const Ref<SpriteRenderer>& marker, float halfCycle, engine::Node* node) {
    engine::Tween tween = engine::Tween::To([marker] { return marker ? marker->GetColor() : Color::White(); },
                                            [marker](Color c) { if (marker) marker->SetColor(c); }, Red, halfCycle);
    // Yoyo plays the tween forward and then back, so a half cycle of 0.2 s gives a full pulse of
    // 0.4 s.
    tween.SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo).SetLink(node);
    return tween;
}

engine::Tween MonsterCtrl1050::MarkerBlink(float halfCycle) {
    if (!SrBoomArea) return {};
    return MarkerBlinkOf(SrBoomArea, halfCycle, GetNode());
}

void MonsterCtrl1050::StopMarker() {
    // The tween is killed before the colour is reset; a running one would paint over the white on
    // its next step.
    _markerTween.Kill();
    _seq.Kill();
    if (SrBoomArea) SrBoomArea->SetColor(Color::White());
}

void MonsterCtrl1050::Boom() {
    _isBooming = true;
    StopMarker();
    Ref<MonsterCtrl1050> self(this);
    _seq = engine::Sequence::Create();
    _seq.AppendCallback([self] {
            if (self) self->_markerTween = self->MarkerBlink(FastBlink);
        })
        .AppendInterval(FuseTime)
        .AppendCallback([self] {
            if (self) self->Blast();
        });
    _seq.SetLink(GetNode());
}

void MonsterCtrl1050::Blast() {
    if (!_isBooming) return;
    _isBooming = false;
    FightLink::PlayAnim(BlastEffect, Position());
    _markerTween.Kill();
    if (SrBoomArea) SrBoomArea->SetColor(Color::White());
    OnAnimDieEnd();
    // Measured where it blew up, after the ordinary drops.
    if ((Position() - FightLink::TankPos()).SqrMagnitude() <= BlastSqrDistance && FightLink::Tank())
        HurtTank(BlastDamage, LmEDmgType::Fire);
}

void MonsterCtrl1050::Hurt(const LmDmgData& dmgData) {
    if (_isBooming || !DmgPos || !Data || Data->CurHp <= 0) return;
    ShowNumber(dmgData.Dmg, dmgData.DmgType);
    if (HitFlash) HitFlash->Flash();
    Data->CurHp -= dmgData.Dmg;
    if (Data->CurHp <= 0) Boom();
}

void MonsterCtrl1050::Kill(bool isAutoDie) {
    if (_isBooming || !Data || Data->CurHp <= 0 || (Data->Cfg && Data->Cfg->ResK)) return;
    // The number shown is the hit points still left, so it has to be read before they are zeroed.
    ShowNumber(Data->CurHp, LmEDmgType::Normal);
    Data->CurHp = 0;
    IsAutoDie = isAutoDie;
    // An automatic death skips the fuse and the blast and goes straight to the end of dying.
    if (isAutoDie)
        OnAnimDieEnd();
    else
        Boom();
}

void MonsterCtrl1050::AutoDie() {
    // A lit fuse ends in the blast, which removes the monster once.
    if (_isBooming) return;
    MonsterCtrl::AutoDie();
}

void MonsterCtrl1050::_move(float dt) {
    if (!_isBooming) MonsterCtrl::_move(dt);
}

void MonsterCtrl1050::_onContactStart(engine::Collider* other) {
    if (_isBooming || !CanHurtTank(other)) return;
    MonsterCtrl::_onContactStart(other);
    // A fuse lit by contact leaves CurHp above 0, so it is _isBooming, not the hit points, that
    // blocks further damage.
    Boom();
}

void MonsterCtrl1050::OnDestroy() {
    MonsterCtrl::OnDestroy();
    _markerTween.Kill();
    _seq.Kill();
}
