#pragma once
// The main camera: a perspective camera looking straight down at the X-Z plane, +X to the
// right of the screen and +Z up it, with a follow target and an impulse shake.
//
// Geometry. The camera stands at ViewPosition() looking along -Y. A point p lies at depth
//   d = ViewPosition().y - p.y
// in front of it; at depth d the view spans d * tan(Fov / 2) up and down and that times
// Aspect() across, centred on the camera's X and Z. Viewport points are 0..1 across the
// view (x to the right, y up the screen, i.e. toward +Z) with z = depth; screen points are
// the same in pixels of the viewport, origin bottom-left and y up like the UI's screen
// space. Only points in front of the camera (z > 0) have a meaningful x and y.
//
// Follow. As with the genre's follow cameras, the tracked point is the target's world
// position plus FollowOffset (y: height above the target; x and z: a planar offset), and
// the camera stands FollowDistance above the tracked point. The defaults put the camera
// NormalViewHeight above a target on the plane, where the normal fight view (Fov 20, offset
// height 2.95) spans about +-3.2 x +-1.8 units in 16:9; the close-up (Fov 10, offset
// height 3.2) about halves that. So the game tweens exactly the field of view and offset
// height its fight views name.
//
// Shake. Shake(strength) starts an impulse: a planar offset in a random direction whose
// length falls linearly from `strength` (world units) to 0 over ShakeDuration() seconds of
// UNSCALED time, so a shake that a hit starts just before a pause still settles while the
// game is paused instead of freezing the view off centre. A new impulse restarts the decay
// at the larger of its strength and what is left of the current one, so hits arriving
// together never add up to a violent shake. Each impulse draws one number from
// engine::Random and derives every per-frame offset from it: a seed replays a shake exactly
// and a shake costs the game's random stream one draw, however long it lasts.
//
// Position() is the base position that follow, tweens and SetPosition write; the shake
// offset moves only the view. The conversions use the view (what is on screen).
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera {
public:
    static constexpr float DefaultFov = 20;
    static constexpr float MinFov = 0.01f;
    static constexpr float MaxFov = 179;
    // 1.8 / tan(10 deg): at this height Fov 20 shows +-1.8 units up and down.
    static constexpr float NormalViewHeight = 10.2083073f;
    static constexpr float DefaultFollowHeight = 2.95f;
    static constexpr float DefaultFollowDistance = NormalViewHeight - DefaultFollowHeight;
    static constexpr float DefaultShakeDuration = 0.25f;
    static constexpr Vec2 DefaultViewportSize{1920, 1080};

    static Camera& Main();

    // ---- placement
    Vec3 Position() const { return _position; }
    // Overwritten by the next LateUpdate while a target is followed.
    void SetPosition(Vec3 position) { _position = position; }
    Vec3 ViewPosition() const { return _position + _shakeOffset; }
    float Fov() const { return _fov; }
    // Vertical field of view in degrees, clamped to [MinFov, MaxFov].
    void SetFov(float degrees);
    Vec2 ViewportSize() const { return _viewportSize; }
    // The window (or offscreen target) size in pixels; ignored unless both sides are > 0,
    // so a minimised window keeps the last aspect.
    void SetViewportSize(Vec2 pixels);
    float Aspect() const { return _viewportSize.x / _viewportSize.y; }
    // Looking down: the camera's forward is -Y and its up is +Z.
    static Quat Rotation() { return Quat::Euler(90, 0, 0); }
    static Vec3 Forward() { return {0, -1, 0}; }
    // Half width and half height of the view at `depth` in front of the camera.
    Vec2 HalfExtentsAt(float depth) const;

    // ---- conversions, exact inverses of each other up to float rounding
    Vec3 WorldToViewport(Vec3 world) const;
    Vec3 ViewportToWorld(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;

    // ---- follow
    // Follows `target` from now on and moves there at once; an empty Ref stops following
    // and leaves the camera where it is. A target that is freed is dropped the same way.
    void Follow(Ref<Node> target);
    Ref<Node> FollowTarget() const { return _target; }
    Vec3 FollowOffset() const { return _followOffset; }
    void SetFollowOffset(Vec3 offset) { _followOffset = offset; }
    float FollowHeight() const { return _followOffset.y; }
    void SetFollowHeight(float height) { _followOffset.y = height; }
    float FollowDistance() const { return _followDistance; }
    void SetFollowDistance(float distance) { _followDistance = distance; }

    // ---- shake
    // Starts an impulse of `strength` world units; strengths <= 0 do nothing.
    void Shake(float strength);
    bool IsShaking() const { return _shakeStrength > 0; }
    Vec3 ShakeOffset() const { return _shakeOffset; }
    float ShakeDuration() const { return _shakeDuration; }
    // Unscaled seconds an impulse takes to die out; 0 turns shaking off.
    void SetShakeDuration(float seconds) { _shakeDuration = seconds > 0 ? seconds : 0; }
    // The player's switch over every shake. Off, impulses still run (and draw their random
    // number, so a seeded run plays the same either way) but never move the view. It
    // outlives Reset, as a setting does; Engine::ResetForTests puts it back.
    static void SetShakeEnabled(bool on);
    static bool ShakeEnabled();

    // Called by the frame loop after every component's LateUpdate, so the camera sees
    // its target's final position of the frame.
    void LateUpdate();
    // Back to the defaults above: no target, no shake, 1920 x 1080 (tests).
    void Reset();

private:
    // Conversions run in double so that a round trip loses no more than the float ends do.
    struct View {
        double X, Y, Z;     // view position
        double TanHalfFov;  // tan(Fov / 2)
        double Aspect;
    };
    Camera() { Reset(); }
    View CurrentView() const;
    Vec3 TrackedPosition(const Node& target) const;
    void AdvanceShake();

    Vec3 _position;
    float _fov = DefaultFov;
    double _tanHalfFov = 0;  // tan(_fov / 2), kept with _fov by SetFov
    Vec2 _viewportSize = DefaultViewportSize;
    Ref<Node> _target;
    Vec3 _followOffset;
    float _followDistance = DefaultFollowDistance;

    float _shakeDuration = DefaultShakeDuration;
    float _shakeStrength = 0;  // > 0 while a shake runs
    float _shakeElapsed = 0;   // unscaled seconds since the impulse
    uint32_t _shakeSeed = 0;
    uint32_t _shakeFrame = 0;  // frames shown of the current impulse
    Vec3 _shakeOffset;
};

}  // namespace engine
