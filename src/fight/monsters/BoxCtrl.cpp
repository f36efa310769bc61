/*
 * Runs a box from closed to opened and hands it back to the monster manager. Hurt, Kill and
 * AutoDie all lead to _open, and each refuses a box without health, so a box being opened is not
 * opened again by them. _open swaps the sprite and gives the pickup at once, while the removal
 * waits for the fade. The fade and the tint share one sprite, the fade driving its alpha and the
 * tint its colour.
 */
#include "fight/monsters/BoxCtrl.h"

#include "engine/core/Node.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "fight/monsters/FightLink.h"
#include "fight/RogueMgr.h"
#include "fight/monsters/MonsterMgr.h"
#include "fight/pickups/PickupMgr.h"
#include "framework/res/LmResUtils.h"

using engine::Color;
using engine::Ref;
using engine::SpriteRenderer;
using engine::Tween;

namespace {
// Tweens the red, green and blue of a sprite's colour and leaves its alpha to whoever
// else drives it, so a box fading out can be tinted at the same time.
Tween TintRgb(const Ref<SpriteRenderer>& spr, Color end, float duration) {
    const Color start = spr->GetColor();
    Tween tween = Tween::Float(0, 1, duration, [spr, start, end](float t) {
        if (!spr) return;
        Color c = Color::Lerp(start, end, t);
        // Alpha is read afresh at each step, since the fade may have changed it after the tint
        // began.
        c.a = spr->GetColor().a;
        spr->SetColor(c);
    });
    // The sprite is the target so that KillTarget on it, in Init and at the end of the fade, stops
    // the tint as well.
    tween.SetEase(engine::Ease::Linear).SetTarget(spr.Get()).SetLink(spr->GetNode());
    return tween;
}
}  // namespace

std::string BoxCtrl::SpriteName(int boxId, bool open) {
    return "box_" + std::to_string(boxId) + (open ? "_1" : "_0");
}

void BoxCtrl::Init() {
    Data.emplace(Hp);
    BossData.reset();
    // A tween left from the box's previous use would go on changing the colour of the new one.
    if (Spr) engine::TweenManager::Instance().KillTarget(Spr.Get());
    ResetState();
    _isOpen = false;
    IsAutoDie = false;
    ShowSprite();
}

void BoxCtrl::ShowSprite() {
    if (Spr) LmResUtils::SetImgFromAtlas(Spr.Get(), Atlas, SpriteName(FightLink::BoxId(), _isOpen));
}

void BoxCtrl::Hurt(const LmDmgData& dmgData) {
    if (!DmgPos || !Data || Data->CurHp <= 0) return;
    ShowNumber(dmgData.Dmg, dmgData.DmgType);
    Data->CurHp -= dmgData.Dmg;
    // Two hits of 6 take the health from 10 to 4 and then to -2, which opens the box.
    if (Data->CurHp < 1) _open();
}

void BoxCtrl::Kill(bool isAutoDie) {
    if (!Data || Data->CurHp <= 0) return;
    // Shown before the health is cleared, because the number is what was left of it.
    ShowNumber(Data->CurHp, LmEDmgType::Normal);
    Data->CurHp = 0;
    IsAutoDie = isAutoDie;
    _open();
}

// Ends the box as Kill(true) does, but shows no number.
void BoxCtrl::AutoDie() {
    if (!Data || Data->CurHp <= 0) return;
    Data->CurHp = 0;
    // Set before _open, which reads it to decide on the pickup.
    IsAutoDie = true;
    _open();
}

void BoxCtrl::_open() {
    _isOpen = true;
    ShowSprite();
    Ref<BoxCtrl> self(this);
    if (Spr) {
        Ref<SpriteRenderer> spr = Spr;
        Tween fade = Tween::ToAlpha([spr] { return spr ? spr->GetColor() : Color{}; },
                                    [spr](Color c) { if (spr) spr->SetColor(c); }, 0, FadeTime);
        fade.SetEase(engine::Ease::InCubic).SetTarget(spr.Get()).SetLink(GetNode()).OnComplete([self, spr] {
            if (spr) {
                // Stops a tint still running before the colour is reset, or it would darken the
                // white, opaque sprite again.
                engine::TweenManager::Instance().KillTarget(spr.Get());
                spr->SetColor(Color::White());
            }
            if (self) MonsterMgr::Instance().RemoveBox(self.Get());
        });
    } else {
        MonsterMgr::Instance().RemoveBox(this);
    }
    PickupMgr::Instance().AddOpenBox();  // also for boxes opened by an automatic death
    if (!IsAutoDie) {
        const int32_t id = RogueMgr::Instance().GetPickupId();
        // An id of 0 means there is no pickup to give.
        if (id != 0) PickupMgr::Instance().CreatePickup(Position(), id);
    }
}

void BoxCtrl::UpdateTexture() {
    if (!Spr) return;
    Ref<BoxCtrl> self(this);
    Ref<SpriteRenderer> spr = Spr;
    TintRgb(spr, Color{0, 0, 0, 1}, TintTime).OnComplete([self, spr] {
        if (!self || !spr) return;
        // The sprite changes while it is black, and its name uses _isOpen as it is now, so a box
        // opened meanwhile keeps its open look.
        self->ShowSprite();
        TintRgb(spr, Color::White(), TintTime);
    });
}
