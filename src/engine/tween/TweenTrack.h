#pragma once
// What a value tween drives: it reads its start once, then writes the value for a given
// eased progress. Tracks never hold raw pointers to engine objects; whatever they touch is
// reached through getters and setters that check their own targets.

namespace engine {

class TweenTrack {
public:
    virtual ~TweenTrack() = default;
    // Reads the start value; called once, when the tween first renders. With relative
    // the end given at creation is an offset from that start.
    virtual void Capture(bool relative) = 0;
    // Writes the value at eased progress t (exactly 0: the start, exactly 1: the end).
    // loop counts the loops completed before this one (Incremental loops only, else 0).
    virtual void Apply(double t, long long loop) = 0;
};

}  // namespace engine
