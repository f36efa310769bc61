/*
 * Switches the sprite renderer's hit-flash amount between 1 and 0, with a one-shot timer calling
 * Reset to end each flash.
 */
#include "framework/comp/LmHitFlash.h"

#include "engine/core/Node.h"
#include "framework/events/LmDelegate.h"
#include "framework/events/LmTimerExt.h"

void LmHitFlash::Reflect(engine::ClassBuilder<LmHitFlash>& c) { c.Method("Flash", &LmHitFlash::Flash); }

engine::SpriteRenderer* LmHitFlash::Renderer() {
    // Looked up again whenever the cached reference is empty, so Init and Flash also work before
    // Start.
    if (!_sr) _sr = engine::Ref<engine::SpriteRenderer>(GetNode()->GetComponent<engine::SpriteRenderer>());
    return _sr.Get();
}

void LmHitFlash::Start() { Renderer(); }

void LmHitFlash::Init(engine::SpritePtr sp) {
    if (engine::SpriteRenderer* sr = Renderer()) sr->SetSprite(std::move(sp));
    Reset();
}

void LmHitFlash::Flash() {
    engine::SpriteRenderer* sr = Renderer();
    if (!sr) return;
    sr->SetHitFlash(1);
    // LmBind makes an equal delegate each time, so this finds the earlier timer. Without it, hits
    // at 0 and 0.15 s would end the flash at 0.2 instead of 0.35.
    LmTimerExt::Unschedule(this, LmBind(this, &LmHitFlash::Reset));
    LmTimerExt::ScheduleOnce(this, LmBind(this, &LmHitFlash::Reset), FlashSeconds);
}

void LmHitFlash::Reset() {
    LmTimerExt::Unschedule(this, LmBind(this, &LmHitFlash::Reset));
    if (engine::SpriteRenderer* sr = Renderer()) sr->SetHitFlash(0);
}

bool LmHitFlash::IsFlashing() const { return _sr && _sr->HitFlash() > 0; }

void LmHitFlash::OnDestroy() { LmTimerExt::UnscheduleAllCallbacks(this); }
