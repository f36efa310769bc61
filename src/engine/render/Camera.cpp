/*
 * Maps points between world, viewport and screen for a camera looking straight down, and moves
 * that camera by following a target and shaking. LateUpdate first rewrites the base position from
 * the target, then works out the shake offset. The conversions add the two through CurrentView, so
 * between updates they keep using the last offset computed.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Dividing pi by 360 halves the angle and turns it into radians in one step: 20 degrees gives
// tan(10 deg), about 0.176.
double TanHalfFov(float fovDegrees) { return std::tan(fovDegrees * (3.14159265358979323846 / 360.0)); }

// An offset direction per (impulse, frame): splitmix64 finaliser over both, so each frame
// of a shake is fixed by its seed and its index alone.
float ShakeAngle(uint32_t seed, uint32_t frame) {
    uint64_t z = (static_cast<uint64_t>(seed) << 32 | frame) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits make a fraction from 0 to just under 1, which is scaled to a full turn.
    return static_cast<float>(static_cast<double>(z >> 40) / static_cast<double>(1u << 24) * 2 * Pi);
}

bool shakeEnabled = true;

}  // namespace

void Camera::SetShakeEnabled(bool on) { shakeEnabled = on; }

bool Camera::ShakeEnabled() { return shakeEnabled; }

Camera::View Camera::CurrentView() const {
    Vec3 p = ViewPosition();
    return {p.x, p.y, p.z, _tanHalfFov, static_cast<double>(_viewportSize.x) / _viewportSize.y};
}

Camera& Camera::Main() {
    static Camera camera;
    return camera;
}

void Camera::SetFov(float degrees) {
    if (!(degrees >= MinFov)) degrees = MinFov;  // NaN lands here too
    if (degrees > MaxFov) degrees = MaxFov;
    _fov = degrees;
    // Computed from the clamped angle: at most 89.5 degrees after halving, short of 90 where the
    // tangent has no finite value.
    _tanHalfFov = TanHalfFov(degrees);
}

void Camera::SetViewportSize(Vec2 pixels) {
    if (pixels.x > 0 && pixels.y > 0) _viewportSize = pixels;
}

Vec2 Camera::HalfExtentsAt(float depth) const {
    double halfHeight = depth * _tanHalfFov;
    return {static_cast<float>(halfHeight * Aspect()), static_cast<float>(halfHeight)};
}

// World z becomes viewport y. With the default view centred on the origin, the half extents on the
// plane are 3.2 by 1.8, so (1.6, 0, 0.9) maps to 0.75, 0.75 at depth 10.2. At depth 0 the divisors
// are 0 and x and y are not finite.
Vec3 Camera::WorldToViewport(Vec3 world) const {
    View v = CurrentView();
    double depth = v.Y - world.y;
    double halfHeight = depth * v.TanHalfFov;
    double halfWidth = halfHeight * v.Aspect;
    return {static_cast<float>(0.5 + (world.x - v.X) / (2 * halfWidth)),
            static_cast<float>(0.5 + (world.z - v.Z) / (2 * halfHeight)), static_cast<float>(depth)};
}

Vec3 Camera::ViewportToWorld(Vec3 viewport) const {
    View v = CurrentView();
    double depth = viewport.z;
    double halfHeight = depth * v.TanHalfFov;
    double halfWidth = halfHeight * v.Aspect;
    return {static_cast<float>(v.X + (viewport.x - 0.5) * 2 * halfWidth), static_cast<float>(v.Y - depth),
            static_cast<float>(v.Z + (viewport.y - 0.5) * 2 * halfHeight)};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 vp = WorldToViewport(world);
    return {vp.x * _viewportSize.x, vp.y * _viewportSize.y, vp.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorld({screen.x / _viewportSize.x, screen.y / _viewportSize.y, screen.z});
}

Vec3 Camera::TrackedPosition(const Node& target) const {
    return target.Position() + _followOffset + Vec3{0, _followDistance, 0};
}

void Camera::Follow(Ref<Node> target) {
    _target = target;
    if (Node* node = _target.Get()) _position = TrackedPosition(*node);
}

void Camera::Shake(float strength) {
    if (!(strength > 0) || _shakeDuration <= 0) return;
    float left = 0;
    // Between the last visible frame and the next AdvanceShake, the elapsed time can already
    // exceed the duration while the strength is still set; without this test the remainder would
    // be negative. For example, 0.4 halfway through its decay leaves 0.2, so a new 0.1 restarts at
    // 0.2 and a new 0.3 at 0.3.
    if (IsShaking() && _shakeElapsed < _shakeDuration)
        left = _shakeStrength * (1 - _shakeElapsed / _shakeDuration);
    _shakeStrength = strength > left ? strength : left;
    _shakeElapsed = 0;
    _shakeFrame = 0;
    _shakeSeed = Random::NextUInt();
}

// Shows the current frame's offset, then moves the decay on by this frame's unscaled time.
void Camera::AdvanceShake() {
    // Runs before the division below, so a duration set to 0 in mid-shake ends the shake instead
    // of dividing by zero.
    if (IsShaking() && _shakeElapsed >= _shakeDuration) _shakeStrength = 0;
    if (!IsShaking()) {
        _shakeOffset = {};
        return;
    }
    float amplitude = _shakeStrength * (1 - _shakeElapsed / _shakeDuration);
    float angle = ShakeAngle(_shakeSeed, _shakeFrame++);
    _shakeOffset = ShakeEnabled() ? Vec3{std::cos(angle), 0, std::sin(angle)} * amplitude : Vec3{};
    // Added after the offset is set, so the first frame of an impulse shows its full strength.
    _shakeElapsed += Time::UnscaledDeltaTime();
}

void Camera::LateUpdate() {
    if (Node* node = _target.Get())
        _position = TrackedPosition(*node);
    else
        _target.Reset();
    AdvanceShake();
}

// The constructor relies on this too: SetFov, unlike a plain assignment to _fov, also fills
// _tanHalfFov, which starts at 0.
void Camera::Reset() {
    SetFov(DefaultFov);
    _viewportSize = DefaultViewportSize;
    _target.Reset();
    _followOffset = {0, DefaultFollowHeight, 0};
    _followDistance = DefaultFollowDistance;
    _position = {0, NormalViewHeight, 0};
    _shakeDuration = DefaultShakeDuration;
    _shakeStrength = 0;
    _shakeElapsed = 0;
    _shakeSeed = 0;
    _shakeFrame = 0;
    _shakeOffset = {};
}

}  // namespace engine
