#pragma once
// A tween made of tweens and callbacks placed on one timeline. The sequence owns what it
// holds: nested tweens follow its playhead, its time scale and its life, and die with it.
//
// Rendering a stretch of the timeline visits items in order of start time (ties in the
// order they were added), stopping at every moment something inside the stretch ends, so
// completions and callbacks fire chronologically whatever the frame time. A forward pass
// fires a callback placed at t when the playhead moves over (from, to] (a fresh pass
// includes 0); a backward pass (yo-yo) fires it over [to, from).
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine {

class SequenceCore final : public TweenCore {
public:
    SequenceCore() : TweenCore(0, Ease::Linear) {}

    // Places child at time (its own delay shifts it later); false, with the reason
    // logged, when it cannot be placed (see Sequence). The child becomes owned.
    bool Insert(double time, TweenCore* child);
    bool InsertCallback(double time, TweenCallback callback);
    bool AppendInterval(double seconds);
    // Where Join places the next item: the start of the item added last.
    double LastStart() const { return _lastStart; }

protected:
    void RenderSpan(double from, double to, bool fresh, long long loop) override;
    void RewindChildren() override;
    void KillChildren() override;

private:
    struct Item {
        double Start = 0;
        double Length = 0;
        TweenCore* Child = nullptr;  // owned by the manager's slots, killed with us
        TweenCallback Callback;
    };
    bool CanEdit(const char* what) const;
    void Place(Item item);
    void Forward(double from, double to);
    void Backward(double from, double to);

    std::vector<Item> _items;  // sorted by Start, ties in insertion order
    double _lastStart = 0;
};

}  // namespace engine
