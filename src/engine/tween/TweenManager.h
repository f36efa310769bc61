#pragma once
// PLACEHOLDER: replaced by the tween subsystem. The frame loop relies only on these.
namespace engine {
class TweenManager {
public:
    static TweenManager& Instance() { static TweenManager s; return s; }
    // Advances every live tween by this frame's scaled or unscaled delta (after tasks).
    void Update() {}
    // Kills every tween without completing it (tests).
    void Reset() {}
};
}  // namespace engine
