/*
 * Implements the tween handle. The factories check their callbacks, build a track and a core, and
 * register the core with the TweenManager, which hands back the handle. The other methods resolve
 * index and generation to a core on each call and do nothing when there is none, so no core
 * pointer is kept between calls. Changes that would upset a parent sequence go through
 * TopLevelCore, which refuses nested tweens.
 */
#include "engine/tween/Tween.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTrack.h"
#include "engine/tween/ValueTweenCore.h"

namespace engine {
namespace {

template <class T>
Tween MakeValueTween(std::function<T()> getter, std::function<void(T)> setter, T end,
                     float duration) {
    // Calling an empty std::function throws, so it is refused here, where the tween is made,
    // rather than failing during a later step.
    if (!getter || !setter) {
        Log::Error("Tween::To needs both a getter and a setter");
        return {};
    }
    auto track = std::make_unique<ValueTrack<T>>(std::move(getter), std::move(setter), end);
    return TweenManager::Instance().Add(
        std::make_unique<ValueTweenCore>(duration, Ease::OutQuad, std::move(track)));
}

Tween MakeShake(ShakeTrack::Begin begin, ShakeTrack::ApplyOffset apply, const ShakeSettings& s) {
    auto track = std::make_unique<ShakeTrack>(s, std::move(begin), std::move(apply));
    return TweenManager::Instance().Add(
        std::make_unique<ValueTweenCore>(s.Duration, Ease::Linear, std::move(track)));
}

}  // namespace

// ---- factories

Tween Tween::To(std::function<float()> g, std::function<void(float)> s, float end, float d) {
    return MakeValueTween<float>(std::move(g), std::move(s), end, d);
}
Tween Tween::To(std::function<Vec2()> g, std::function<void(Vec2)> s, Vec2 end, float d) {
    return MakeValueTween<Vec2>(std::move(g), std::move(s), end, d);
}
Tween Tween::To(std::function<Vec3()> g, std::function<void(Vec3)> s, Vec3 end, float d) {
    return MakeValueTween<Vec3>(std::move(g), std::move(s), end, d);
}
Tween Tween::To(std::function<Color()> g, std::function<void(Color)> s, Color end, float d) {
    return MakeValueTween<Color>(std::move(g), std::move(s), end, d);
}

Tween Tween::ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter,
                     float endAlpha, float duration) {
    if (!getter || !setter) {
        Log::Error("Tween::ToAlpha needs both a getter and a setter");
        return {};
    }
    // The getter is copied into both closures: one reads the alpha, the other fetches the current
    // colour to put the new alpha into. If red changes to 0.2 during a fade, the next step writes
    // 0.2 back with its own alpha.
    auto get = [getter] { return getter().a; };
    auto set = [getter, setter](float a) {
        Color c = getter();
        c.a = a;
        setter(c);
    };
    return MakeValueTween<float>(get, set, endAlpha, duration);
}

Tween Tween::Float(float from, float to, float duration, std::function<void(float)> onValue) {
    if (!onValue) {
        Log::Error("Tween::Float needs a value callback");
        return {};
    }
    // The getter always returns from, so the start does not depend on what onValue did with
    // earlier values.
    return MakeValueTween<float>([from] { return from; }, std::move(onValue), to, duration);
}

Tween Tween::Shake(std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                   const ShakeSettings& settings) {
    if (!getter || !setter) {
        Log::Error("Tween::Shake needs both a getter and a setter");
        return {};
    }
    // Shared between the two closures, as each would otherwise hold a separate copy. The origin is
    // read when the track captures, so a value moved between creation and start is shaken around
    // its new place.
    auto origin = std::make_shared<Vec3>();
    return MakeShake([origin, getter] { *origin = getter(); },
                     [origin, setter](Vec3 offset) { setter(*origin + offset); }, settings);
}

Tween Tween::Shake(std::function<Vec2()> getter, std::function<void(Vec2)> setter,
                   const ShakeSettings& settings) {
    if (!getter || !setter) {
        Log::Error("Tween::Shake needs both a getter and a setter");
        return {};
    }
    ShakeSettings flat = settings;
    // A zero strength makes z inactive, so BuildPath picks directions within x and y. Left at its
    // default of 1, part of each swing would go into z, which the closure below drops.
    flat.Strength.z = 0;
    auto origin = std::make_shared<Vec2>();
    return MakeShake([origin, getter] { *origin = getter(); },
                     [origin, setter](Vec3 o) { setter(*origin + Vec2{o.x, o.y}); }, flat);
}

// A sequence holding just an interval and a callback at its end. AppendInterval raises negative
// delays to 0, which puts the callback at 0, where the first forward pass still fires it.
// Returning s as a Tween loses nothing, since Sequence adds no data of its own.
Tween Tween::DelayedCall(float delay, TweenCallback callback, bool unscaled) {
    Sequence s = Sequence::Create();
    s.AppendInterval(delay).AppendCallback(std::move(callback));
    s.SetUpdate(unscaled);
    return s;
}

// ---- state

TweenCore* Tween::Core() const { return TweenManager::Instance().Resolve(_index, _generation); }

// Null means either dead or nested, but only the nested case logs a warning, so calls on a
// finished tween stay silent.
TweenCore* Tween::TopLevelCore(const char* what) const {
    TweenCore* core = Core();
    if (core && core->IsNested()) {
        Log::Warning(std::string("Tween: ") + what + " is refused on a tween inside a sequence");
        return nullptr;
    }
    return core;
}

bool Tween::IsActive() const { return Core() != nullptr; }

bool Tween::IsPlaying() const {
    const TweenCore* core = Core();
    return core && !core->Paused;
}

bool Tween::IsNested() const {
    const TweenCore* core = Core();
    return core && core->IsNested();
}

float Tween::Duration(bool includeLoops) const {
    const TweenCore* core = Core();
    if (!core) return 0;
    // A 2 s tween with 3 loops gives 6 with loops and 2 without.
    return static_cast<float>(includeLoops ? core->FullDuration() : core->Duration);
}

float Tween::Elapsed() const {
    const TweenCore* core = Core();
    return core ? static_cast<float>(core->Position()) : 0;
}

// ---- settings

Tween& Tween::SetEase(Ease ease, float overshoot) {
    if (TweenCore* core = Core()) {
        core->EaseKind = ease;
        core->Overshoot = overshoot;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    // Refused once nested, because SequenceCore::Insert has already used loops and delay to fix
    // the item's start and length. Changing them later would leave the timeline out of step with
    // the child.
    if (TweenCore* core = TopLevelCore("SetLoops")) {
        core->Loops = loops;
        core->LoopKind = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Negative values become 0, and so does NaN, because the comparison is false for it.
    if (TweenCore* core = TopLevelCore("SetDelay")) core->Delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    // Allowed on a nested tween too, unlike loops and delay, because it does not alter the child's
    // place on the timeline.
    if (TweenCore* core = Core()) core->Unscaled = unscaled;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (TweenCore* core = Core()) core->Relative = relative;
    return *this;
}

Tween& Tween::SetLink(Node* node, LinkBehaviour behaviour) {
    if (TweenCore* core = Core()) {
        // A null node removes the link, though the behaviour is stored all the same.
        core->HasLink = node != nullptr;
        core->Link = node;
        core->LinkMode = behaviour;
    }
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    // Stores the object's id rather than its pointer, so holding a target does not depend on the
    // object staying alive. Null resets the target to the default id.
    if (TweenCore* core = Core()) core->Target = target ? target->Id() : ObjectId{};
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (TweenCore* core = Core()) core->Id = std::move(id);
    return *this;
}

Tween& Tween::OnStart(TweenCallback cb) {
    // There is one slot per event: a second call replaces the earlier callback instead of adding
    // to it. The same goes for the four setters below.
    if (TweenCore* core = Core()) core->OnStart = std::move(cb);
    return *this;
}
Tween& Tween::OnUpdate(TweenCallback cb) {
    if (TweenCore* core = Core()) core->OnUpdate = std::move(cb);
    return *this;
}
Tween& Tween::OnStepComplete(TweenCallback cb) {
    if (TweenCore* core = Core()) core->OnStepComplete = std::move(cb);
    return *this;
}
Tween& Tween::OnComplete(TweenCallback cb) {
    if (TweenCore* core = Core()) core->OnComplete = std::move(cb);
    return *this;
}
Tween& Tween::OnKill(TweenCallback cb) {
    if (TweenCore* core = Core()) core->OnKill = std::move(cb);
    return *this;
}

// ---- control

void Tween::Kill(bool complete) {
    // Goes through the manager, which resolves the handles, rather than changing the core here. A
    // nested tween is refused because its sequence still holds a pointer to it and decides when it
    // ends.
    if (TweenCore* core = TopLevelCore("Kill")) TweenManager::Instance().Kill(core, complete);
}

void Tween::Pause() {
    // Only a flag changes, so the position is kept and Play resumes from it. Neither call can
    // revive a dead tween, as its handle no longer resolves to a core.
    if (TweenCore* core = TopLevelCore("Pause")) core->Paused = true;
}

void Tween::Play() {
    if (TweenCore* core = TopLevelCore("Play")) core->Paused = false;
}

}  // namespace engine
