/*
 * Moves a tween's playhead through its delay and loops and turns each move into eased stretches
 * for RenderSpan. Tick and JumpToEnd both go through SeekTo, which picks the forward, backward or
 * zero-length path; that path calls RenderLoop for each loop it crosses and closes with
 * FinishAdvance. Rendering can run user callbacks, so Killed is tested again after each stretch
 * before more state is written.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/TweenManager.h"

namespace engine {

TweenCore::TweenCore(double duration, Ease ease)
    : Duration(duration > 0 ? duration : 0), EaseKind(ease) {}

// Duration is tested first, so a zero-length tween set to loop for ever still counts as one loop
// and FullDuration stays 0 rather than infinite.
int TweenCore::EffectiveLoops() const {
    if (Duration <= 0) return 1;
    if (Loops < 0) return -1;
    return Loops == 0 ? 1 : Loops;
}

double TweenCore::FullDuration() const {
    const int loops = EffectiveLoops();
    return loops < 0 ? Infinity : Duration * loops;
}

bool TweenCore::TargetsAlive() const {
    for (const TweenCore* t = this; t; t = t->Parent) {
        if (t->Target.Generation != 0) {
            const Object* object = ObjectTable::Resolve(t->Target);
            if (!object || object->IsDestroying()) return false;
        }
        if (t->HasLink && !t->Link.IsAlive()) return false;
    }
    return true;
}

bool TweenCore::CheckLink() {
    if (!TargetsAlive()) {
        Kill(false);
        return false;
    }
    if (HasLink && LinkMode != LinkBehaviour::KillOnDestroy && !Link->ActiveInHierarchy()) {
        if (LinkMode == LinkBehaviour::KillWhenInactive) Kill(false);
        return false;
    }
    return true;
}

void TweenCore::Tick(double dt) {
    // The link is checked before Paused, so a paused tween still dies with its target. While an
    // inactive link holds the tween still, its delay does not count down either.
    if (Killed || Parent || !CheckLink() || Paused) return;
    if (!_started) {
        // The part of the frame left after the delay already counts toward the tween.
        _delayElapsed += dt;
        if (_delayElapsed < Delay - Epsilon) return;
        SeekTo(std::max(0.0, _delayElapsed - Delay), true);
    } else if (dt > 0) {
        SeekTo(_position + dt, true);
    }
    if (!Killed && _completeFired) Kill(false);
}

void TweenCore::SeekTo(double position, bool forward) {
    if (Killed) return;
    if (!_started && forward) {
        _started = true;
        Fire(OnStart);
        if (Killed) return;
    }
    // Branches off before any loop lookup, because those divide by Duration.
    if (Duration <= 0) return SeekZeroLength(forward);
    const double full = FullDuration();
    double target = std::clamp(position, 0.0, full);
    if (full - target <= Epsilon) target = full;
    if (!_rendered || target > _position)
        SeekForward(target);
    else if (target < _position)
        SeekBackward(target);
}

// With Duration 2, moving from 1.5 to 4.5 renders loop 0 over 0.75 to 1, loop 1 over 0 to 1 and
// loop 2 over 0 to 0.25, and counts two finished loops.
void TweenCore::SeekForward(double target) {
    const double d = Duration;
    const bool first = !_rendered;
    const double from = _position;
    const long long kFrom = first ? 0 : LoopEndingAt(from);
    const long long kTo = LoopEndingAt(target);
    long long steps = 0;
    for (long long k = kFrom; k <= kTo; ++k) {
        const bool newLoop = first || k > kFrom;
        const double base = static_cast<double>(k) * d;
        const double la = newLoop ? 0 : std::clamp(from - base, 0.0, d);
        const double lb = k < kTo ? d : std::clamp(target - base, 0.0, d);
        // A playhead resting on a boundary belongs to the loop that ended there. Skipping its
        // empty remainder keeps that loop from counting as finished twice.
        if (!newLoop && lb <= la) continue;
        RenderLoop(k, la / d, lb / d, newLoop);
        if (Killed) return;
        if (lb >= d) ++steps;
    }
    _position = target;
    _rendered = true;
    FinishAdvance(steps, target >= FullDuration());
}

void TweenCore::SeekBackward(double target) {
    const double d = Duration;
    const double from = _position;
    const long long kFrom = LoopEndingAt(from);
    const long long kTo = LoopStartingAt(target);
    for (long long k = kFrom; k >= kTo; --k) {
        const double base = static_cast<double>(k) * d;
        const double la = k == kFrom ? std::clamp(from - base, 0.0, d) : d;
        const double lb = k == kTo ? std::clamp(target - base, 0.0, d) : 0;
        if (lb >= la) continue;
        RenderLoop(k, la / d, lb / d, false);
        if (Killed) return;
    }
    _position = target;
    // Leaving the end re-arms completion, so playing forward to it again fires OnComplete again.
    _completeFired = false;
    FinishAdvance(0, false);
}

// A tween of zero length has two states, before and after; it jumps between them.
void TweenCore::SeekZeroLength(bool forward) {
    if (forward == _atEnd) return;
    RenderLoop(0, forward ? 0 : 1, forward ? 1 : 0, forward && !_rendered);
    if (Killed) return;
    _atEnd = forward;
    _rendered = true;
    if (!forward) _completeFired = false;
    FinishAdvance(forward ? 1 : 0, forward);
}

void TweenCore::RenderLoop(long long loop, double from, double to, bool newLoop) {
    const bool yoyo = LoopKind == LoopType::Yoyo;
    if (newLoop && loop > 0 && !yoyo) RewindChildren();
    // A yo-yo turns round at 0 without starting afresh: what sits at 0 fired on the way back.
    const bool fresh = newLoop && (loop == 0 || !yoyo);
    // Mirrored before easing: 0.25 to 0.5 becomes 0.75 to 0.5, so the way back retraces the same
    // curve.
    if (yoyo && loop % 2 == 1) {
        from = 1 - from;
        to = 1 - to;
    }
    RenderSpan(Easing::Evaluate(EaseKind, from, Overshoot), Easing::Evaluate(EaseKind, to, Overshoot),
               fresh, LoopKind == LoopType::Incremental ? loop : 0);
}

void TweenCore::FinishAdvance(long long stepsCompleted, bool reachedEnd) {
    Fire(OnUpdate);
    for (long long i = 0; i < stepsCompleted && !Killed; ++i) Fire(OnStepComplete);
    if (!Killed && reachedEnd && !_completeFired) {
        _completeFired = true;
        Fire(OnComplete);
    }
}

void TweenCore::JumpToEnd() {
    if (Killed) return;
    if (!_started) _delayElapsed = Delay;
    if (EffectiveLoops() >= 0) {
        SeekTo(FullDuration(), true);
    } else {
        // An endless timeline has no end to reach, so the current loop is finished instead: at 2.5
        // with Duration 1 the playhead goes to 3.
        const long long loop = _rendered ? LoopEndingAt(_position) : 0;
        SeekTo(static_cast<double>(loop + 1) * Duration, true);
        if (!Killed && !_completeFired) {
            // Set before firing: an OnComplete that completes this tween again would otherwise
            // re-enter here without end.
            _completeFired = true;
            Fire(OnComplete);
        }
    }
}

void TweenCore::Kill(bool complete) {
    if (Killed) return;
    if (complete) {
        JumpToEnd();
        if (Killed) return;
    }
    // Marked dead before any callback, so a nested Kill returns at once and the slot is queued
    // only once.
    Killed = true;
    TweenManager::Instance().QueueFree(Index);
    KillChildren();
    Fire(OnKill);
}

// Leaves _started alone, so OnStart does not repeat. Clearing _rendered makes the next seek render
// even at position 0.
void TweenCore::Rewind() {
    _position = 0;
    _rendered = false;
    _atEnd = false;
    _completeFired = false;
    RewindChildren();
}

void TweenCore::Fire(const TweenCallback& callback) {
    if (!callback) return;
    // A copy, so that a callback which replaces itself does not destroy what is running.
    TweenCallback run = callback;
    run();
}

// Needs Duration above 0. With Duration 2, position 4 gives loop 1 and 4.5 gives loop 2.
long long TweenCore::LoopEndingAt(double position) const {
    if (position <= 0) return 0;
    long long k = static_cast<long long>(std::ceil(position / Duration)) - 1;
    const int loops = EffectiveLoops();
    if (loops > 0) k = std::min<long long>(k, loops - 1);
    return std::max<long long>(k, 0);
}

// Differs from LoopEndingAt on boundaries: with Duration 2, position 4 gives loop 2, or loop 1
// when the tween has just two loops.
long long TweenCore::LoopStartingAt(double position) const {
    if (position <= 0) return 0;
    long long k = static_cast<long long>(std::floor(position / Duration));
    const int loops = EffectiveLoops();
    if (loops > 0) k = std::min<long long>(k, loops - 1);
    return std::max<long long>(k, 0);
}

}  // namespace engine
