/*
 * Turns shake settings into a random path of offsets and plays it back. Capture records the origin
 * through the begin closure and draws the path; Apply then interpolates between neighbouring
 * waypoints and passes the offset on. Capture has to run first, since before it the path is empty
 * and Apply yields only zero offsets.
 */
#include "engine/tween/ShakeTrack.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

namespace engine {
namespace {

// Random unit vector within the active axes; dims is their count and must be at least 1, which
// BuildPath ensures.
Vec3 RandomUnit(const bool active[3], int dims) {
    Vec3 v;
    if (dims == 1) {
        float sign = Random::Value() < 0.5f ? -1.0f : 1.0f;
        v = {active[0] ? sign : 0, active[1] ? sign : 0, active[2] ? sign : 0};
    } else if (dims == 2) {
        float angle = Random::Range(0.0f, 2 * Pi);
        float c = std::cos(angle), s = std::sin(angle);
        // The cosine goes to the first active axis and the sine to the second: with x and z
        // active, 90 degrees gives (0, 0, 1).
        float* axes[3] = {&v.x, &v.y, &v.z};
        bool first = true;
        for (int i = 0; i < 3; ++i) {
            if (!active[i]) continue;
            *axes[i] = first ? c : s;
            first = false;
        }
    } else {
        float z = Random::Range(-1.0f, 1.0f), phi = Random::Range(0.0f, 2 * Pi);
        // A uniform z and angle spread points evenly over the sphere. The max keeps rounding from
        // putting a negative number under the root.
        float r = std::sqrt(std::max(0.0f, 1 - z * z));
        v = {r * std::cos(phi), r * std::sin(phi), z};
    }
    return v;
}

// The axis a 2-D shake turns about is the one that stays still; a 3-D shake turns about
// a random axis across the current direction.
Vec3 TurnAxis(Vec3 dir, const bool active[3], int dims) {
    if (dims == 2) return {active[0] ? 0.0f : 1.0f, active[1] ? 0.0f : 1.0f, active[2] ? 0.0f : 1.0f};
    for (int attempt = 0; attempt < 4; ++attempt) {
        Vec3 axis = Vec3::Cross(dir, RandomUnit(active, 3));
        // A random vector nearly parallel to dir gives a cross product too short to normalize, so
        // it is drawn again.
        if (axis.SqrMagnitude() > 1e-4f) return axis.Normalized();
    }
    // Picks x unless dir already lies close to it, so this cross product cannot vanish.
    return Vec3::Cross(dir, std::fabs(dir.x) < 0.9f ? Vec3{1, 0, 0} : Vec3{0, 1, 0}).Normalized();
}

}  // namespace

ShakeTrack::ShakeTrack(ShakeSettings settings, Begin begin, ApplyOffset apply)
    : _settings(settings), _begin(std::move(begin)), _apply(std::move(apply)) {}

std::vector<Vec3> ShakeTrack::BuildPath(const ShakeSettings& s) {
    // At least two segments, so one waypoint lies between the two zero ends. Vibrato 10 over 0.5 s
    // gives 5 segments and 6 points.
    const int segments = std::max(2, static_cast<int>(std::lround(s.Vibrato * s.Duration)));
    std::vector<Vec3> path(segments + 1, Vec3{});
    const bool active[3] = {s.Strength.x != 0, s.Strength.y != 0, s.Strength.z != 0};
    const int dims = int(active[0]) + int(active[1]) + int(active[2]);
    if (dims == 0) return path;
    const float spread = std::clamp(s.Randomness, 0.0f, 180.0f) *
                         (s.Mode == ShakeRandomness::Harmonic ? 0.5f : 1.0f);
    Vec3 dir = RandomUnit(active, dims);
    for (int k = 1; k < segments; ++k) {
        float along = 1;  // a 1-D shake cannot turn: the deviation shortens the swing instead
        if (k > 1) {
            float deviation = Random::Range(-spread, spread);
            // Each swing first reverses, then deviates by up to spread.
            dir = -dir;
            // A deviation of 60 degrees halves the swing; past 90 the cosine is negative and
            // cancels the reversal.
            if (dims == 1)
                along = std::cos(deviation * Deg2Rad);
            else
                dir = (Quat::AngleAxis(deviation, TurnAxis(dir, active, dims)) * dir).Normalized();
        }
        // With 5 segments the amplitudes run 0.8, 0.6, 0.4, 0.2.
        float amplitude = s.FadeOut ? 1.0f - static_cast<float>(k) / segments : 1.0f;
        path[k] = Vec3::Scale(dir * (along * amplitude), s.Strength);
    }
    return path;
}

void ShakeTrack::Capture(bool) {
    _begin();
    _path = BuildPath(_settings);
}

void ShakeTrack::Apply(double t, long long) {
    // Both ends give exactly zero, and t below 1 keeps i + 1 inside the path. With 5 segments, t =
    // 0.5 gives x = 2.5, halfway between waypoints 2 and 3.
    if (_path.size() < 2 || t <= 0 || t >= 1) return _apply(Vec3{});
    const double x = t * static_cast<double>(_path.size() - 1);
    const size_t i = static_cast<size_t>(x);
    const float f = static_cast<float>(x - static_cast<double>(i));
    _apply(Vec3::Lerp(_path[i], _path[i + 1], f));
}

}  // namespace engine
