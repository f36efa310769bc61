#pragma once
// The state and timeline shared by every tween: delay, loops, ease, callbacks, links.
// Internal to the tween subsystem; game code holds Tween handles instead.
//
// Timeline. The playhead (position) runs from 0 to FullDuration() seconds after the
// delay; loop k covers [k * Duration, (k + 1) * Duration]. A position exactly on a loop
// boundary shows the end of the earlier loop, so a finished tween shows its end value.
// Moving the playhead renders every loop it crosses, in order, so callbacks inside a
// sequence fire chronologically even when one frame spans several of them.
//
// Callbacks of one advance fire in this order: OnStart (first advance only), everything
// rendered (nested callbacks in time order), OnUpdate, OnStepComplete once per loop
// finished, OnComplete, and OnKill when the tween dies. A callback may kill any tween,
// itself included; the rest of the advance is then skipped.
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenTypes.h"

namespace engine {


class TweenCore {
public:
    // Playhead differences below this count as none, so that float frame times that sum to
    // a hair under a duration still end the tween in the frame they should.
    static constexpr double Epsilon = 1e-6;
    static constexpr double Infinity = std::numeric_limits<double>::infinity();

    TweenCore(double duration, Ease ease);
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // ---- settings (through the Tween handle)
    double Duration = 0;  // one loop, seconds
    int Loops = 1;        // -1: for ever
    LoopType LoopKind = LoopType::Restart;
    double Delay = 0;
    Ease EaseKind;
    double Overshoot = Easing::DefaultOvershoot;
    bool Unscaled = false;
    bool Relative = false;
    bool HasLink = false;
    Ref<Node> Link;
    LinkBehaviour LinkMode = LinkBehaviour::KillOnDestroy;
    ObjectId Target;  // Generation 0: none
    std::string Id;
    TweenCallback OnStart, OnUpdate, OnStepComplete, OnComplete, OnKill;

    // ---- identity and ownership (set by the manager and by sequences)
    uint32_t Index = 0;
    uint32_t Generation = 0;
    TweenCore* Parent = nullptr;  // the sequence that owns this tween, if any
    bool Killed = false;
    bool Paused = false;

    // Loops actually played: -1 for ever, otherwise at least 1; a tween of zero length
    // plays once whatever its loop count.
    int EffectiveLoops() const;
    double FullDuration() const;
    double Position() const { return _position; }
    bool HasStarted() const { return _started; }
    bool IsNested() const { return Parent != nullptr; }

    // One frame of a top-level tween: delay, then the playhead; kills the tween when it
    // completes or when its target or link died.
    void Tick(double dt);
    // Moves the playhead to position (clamped to the timeline), rendering what it passes.
    // forward is the direction the owner is playing in (it matters only for zero length).
    void SeekTo(double position, bool forward);
    // Jumps to the end (of the current loop when looping for ever), firing what lies on
    // the way and OnComplete; the caller kills the tween afterwards.
    void JumpToEnd();
    // Marks the tween (and what it owns) dead and fires OnKill. Safe to call twice and
    // from inside its own callbacks; the memory is released later by the manager.
    void Kill(bool complete);
    // A fresh playthrough for a restarting parent: playhead at 0, completion re-armed;
    // values read at the first start are kept.
    virtual void Rewind();
    // False once the target object or the linked node is destroyed (for this tween or
    // any sequence that owns it): such a tween must not write anything.
    bool TargetsAlive() const;

protected:
    // Renders one stretch of a single loop between eased progress from and to (each in
    // [0, 1] for monotonic eases). fresh marks the start of a forward playthrough, where
    // things placed at time 0 happen.
    virtual void RenderSpan(double from, double to, bool fresh, long long loop) = 0;
    virtual void RewindChildren() {}
    virtual void KillChildren() {}
    void Fire(const TweenCallback& callback);

private:
    void SeekForward(double target);
    void SeekBackward(double target);
    void SeekZeroLength(bool forward);
    void RenderLoop(long long loop, double from, double to, bool newLoop);
    void FinishAdvance(long long stepsCompleted, bool reachedEnd);
    long long LoopEndingAt(double position) const;
    long long LoopStartingAt(double position) const;
    bool CheckLink();

    double _position = 0;
    double _delayElapsed = 0;
    bool _started = false;    // OnStart delivered
    bool _rendered = false;   // the playhead has been rendered in this playthrough
    bool _atEnd = false;      // zero-length tweens: rendered at their end
    bool _completeFired = false;
};

}  // namespace engine
