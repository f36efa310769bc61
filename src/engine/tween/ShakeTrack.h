#pragma once
// A shake: the value wanders through random waypoints around its origin and comes back
// to the origin exactly at the end (fading out or not, so nothing is left displaced).
// Waypoints are drawn from engine::Random when the shake starts, so a seed replays it.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/TweenTrack.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

struct ShakeSettings {
    float Duration = 1;
    Vec3 Strength{1, 1, 1};  // the largest offset per axis; zero axes stay still
    int Vibrato = 10;        // waypoints per second
    float Randomness = 90;   // degrees, 0 to 180
    bool FadeOut = true;     // offsets shrink linearly to nothing over the shake
    ShakeRandomness Mode = ShakeRandomness::Full;
};

class ShakeTrack final : public TweenTrack {
public:
    // begin reads the origin of whatever is shaken; apply writes origin + offset.
    using Begin = std::function<void()>;
    using ApplyOffset = std::function<void(Vec3 offset)>;

    ShakeTrack(ShakeSettings settings, Begin begin, ApplyOffset apply);

    void Capture(bool relative) override;
    void Apply(double t, long long loop) override;

    // The waypoint offsets, first and last exactly zero (exposed for tests).
    const std::vector<Vec3>& Path() const { return _path; }
    static std::vector<Vec3> BuildPath(const ShakeSettings& settings);

private:
    ShakeSettings _settings;
    Begin _begin;
    ApplyOffset _apply;
    std::vector<Vec3> _path;
};

}  // namespace engine
