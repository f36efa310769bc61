#pragma once
// A tween that drives one track (a value through a getter/setter pair, or a shake).
// The start value is read at the first render, after the delay, not at creation: a
// tween placed late in a sequence starts from whatever the earlier steps left.
#include <memory>

#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenTrack.h"

namespace engine {

class ValueTweenCore final : public TweenCore {
public:
    ValueTweenCore(double duration, Ease ease, std::unique_ptr<TweenTrack> track)
        : TweenCore(duration, ease), _track(std::move(track)) {}

    TweenTrack& Track() { return *_track; }

protected:
    void RenderSpan(double, double to, bool, long long loop) override {
        // A dead target is never touched; the timeline still runs (inside a sequence).
        if (!TargetsAlive()) return;
        if (!_captured) {
            _track->Capture(Relative);
            _captured = true;
        }
        _track->Apply(to, loop);
    }

private:
    std::unique_ptr<TweenTrack> _track;
    bool _captured = false;
};

}  // namespace engine
