#pragma once
// Handle to a tween: a value that moves over time, or a sequence of them (Sequence).
//
// Handles are small values (slot index + generation). A tween that completed or was
// killed reads as dead at once (IsActive() false) and every call on a dead or empty
// handle is a harmless no-op, so Kill twice is fine. Tweens complete on their exact end
// value and are then killed automatically (OnComplete, then OnKill).
//
// Frame rule: a tween advances in every tween phase that begins after it was created.
// The frame loop runs tweens after Update and task continuations, so a tween created in
// Update, in a task, or before the first frame moves in that frame already, by that
// frame's delta: a 1 s tween created in Update at 60 fps completes in the 60th frame
// counting the one it was created in. One created in LateUpdate or in another tween's
// callback starts with the next frame. Values are read when a tween first advances
// (after its delay), not when it is created.
//
// Time: scaled by default (frozen while the time scale is 0); SetUpdate(true) follows
// unscaled time. A tween of zero length completes at its first advance, even while the
// time scale is 0 (as a wait of 0 ends on the next frame).
//
// Lifetime: SetTarget(object) names what the tween drives (for KillTarget) and guards
// it: once that node or component is destroyed the tween is killed at the next tween
// phase, without completing, and never writes again. SetLink(node) binds the tween to a
// node in the same way, with a choice of behaviour while the node is inactive. The node
// tweens (NodeTweens) set their node as target. Getters and setters given to To() must
// not capture raw pointers to engine objects: capture Refs, or set a target or link.
//
// Nested tweens (inside a Sequence) are driven by their sequence: their own delay is
// folded into their place, their time scale, pause, link behaviour and loops -1 are
// replaced by the sequence's, and Kill/Pause on them is refused (kill the sequence).
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/tween/Easing.h"
#include "engine/tween/ShakeTrack.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class Node;
class Object;
class TweenCore;

class Tween {
public:
    Tween() = default;

    // ---- generic tweens over a getter/setter pair. Default ease OutQuad.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
                    float duration);
    static Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end,
                    float duration);
    static Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end,
                    float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                    float duration);
    // The alpha of a colour only; red, green and blue are read afresh at every step, so
    // whatever else changes them meanwhile is kept.
    static Tween ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter,
                         float endAlpha, float duration);
    // A virtual float from `from` to `to`, handed to onValue at every step.
    static Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
    // Shakes of a value around where it is when the shake starts; default ease Linear.
    static Tween Shake(std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                       const ShakeSettings& settings);
    static Tween Shake(std::function<Vec2()> getter, std::function<void(Vec2)> setter,
                       const ShakeSettings& settings);
    // Calls callback once after delay seconds (scaled unless unscaled).
    static Tween DelayedCall(float delay, TweenCallback callback, bool unscaled = false);

    // ---- state
    // Neither completed nor killed.
    bool IsActive() const;
    // Active and not paused (possibly still waiting out its delay).
    bool IsPlaying() const;
    // Inside a sequence.
    bool IsNested() const;
    // Seconds of one loop, or of all loops (infinity when endless); 0 when dead.
    float Duration(bool includeLoops = true) const;
    // Seconds played since the delay ended, loops included; 0 when dead.
    float Elapsed() const;

    // ---- settings; each returns this handle for chaining. Ease, loops, delay and
    // relative must be set before the tween first advances to take effect; loops and
    // delay cannot change once the tween is in a sequence.
    Tween& SetEase(Ease ease, float overshoot = static_cast<float>(Easing::DefaultOvershoot));
    // loops: how many times it plays (-1 for ever; 0 counts as 1).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    // true: unscaled time (keeps moving while the game is paused).
    Tween& SetUpdate(bool unscaled);
    // The end is an offset from the start value (ignored by shakes).
    Tween& SetRelative(bool relative = true);
    Tween& SetLink(Node* node, LinkBehaviour behaviour = LinkBehaviour::KillOnDestroy);
    Tween& SetTarget(const Object* target);
    Tween& SetId(std::string id);
    Tween& OnStart(TweenCallback callback);
    Tween& OnUpdate(TweenCallback callback);
    Tween& OnStepComplete(TweenCallback callback);
    Tween& OnComplete(TweenCallback callback);
    Tween& OnKill(TweenCallback callback);

    // ---- control
    // Stops the tween for good. With complete it first jumps to its end (the end of the
    // current loop when endless), firing what lies on the way and OnComplete. OnKill last.
    void Kill(bool complete = false);
    void Pause();
    void Play();

    bool operator==(const Tween&) const = default;

protected:
    friend class TweenManager;
    friend class Sequence;
    Tween(uint32_t index, uint32_t generation) : _index(index), _generation(generation) {}
    TweenCore* Core() const;
    // The core when it is alive and top-level; otherwise logs why `what` is refused.
    TweenCore* TopLevelCore(const char* what) const;

    uint32_t _index = 0;
    uint32_t _generation = 0;  // 0: the empty handle
};

}  // namespace engine
