#pragma once
// A tween made of tweens, intervals and callbacks on one timeline; it is itself a tween
// (loops, delay, ease, time scale, callbacks, links and kill all apply), and may be nested.
//
// Building: Append places at the current end, Join at the start of the item added last,
// Insert at a given time. Items can be added only before the sequence first advances
// and while it is not nested; a tween can be added only if it is alive, top-level and
// has not started. A refused addition logs an error and leaves the tween playing on its
// own. Default ease Linear (the sequence's ease bends its whole timeline).
//
// Loops: Restart rewinds the nested tweens at each loop (they play from the values they
// read the first time); Yoyo plays the timeline backwards on odd loops, nested tweens
// rendered backwards, callbacks firing in both directions; Incremental acts as Restart.
#include "engine/tween/Tween.h"

namespace engine {

class SequenceCore;

class Sequence : public Tween {
public:
    Sequence() = default;
    static Sequence Create();

    Sequence& Append(Tween tween);
    Sequence& Join(Tween tween);
    Sequence& Insert(float time, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& InsertCallback(float time, TweenCallback callback);

private:
    using Tween::Tween;
    SequenceCore* SequenceCoreOf() const;
};

}  // namespace engine
