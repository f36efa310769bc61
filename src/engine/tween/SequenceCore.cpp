/*
 * Keeps tweens and callbacks on one timeline and plays any stretch of it in either direction. The
 * insert methods check CanEdit, then Place keeps the items sorted and Duration up to date.
 * RenderSpan turns fractions of the timeline into seconds and hands them to Forward or Backward,
 * which seek the children and fire the callbacks. Both rely on the item list staying unchanged
 * while they run.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

bool SequenceCore::CanEdit(const char* what) const {
    const char* reason = nullptr;
    if (Killed) reason = "it is dead";
    else if (HasStarted()) reason = "it has started";
    else if (IsNested()) reason = "it is nested in another sequence";
    if (!reason) return true;
    Log::Error(std::string("Sequence: cannot ") + what + ": " + reason);
    return false;
}

bool SequenceCore::Insert(double time, TweenCore* child) {
    if (!CanEdit("add a tween")) return false;
    const char* reason = nullptr;
    if (!child) reason = "the tween is dead";
    else if (child->IsNested()) reason = "the tween is already in a sequence";
    else if (child->HasStarted()) reason = "the tween has already started";
    // Comparing the child with this sequence and its ancestors keeps the nesting free of cycles.
    for (TweenCore* p = this; p && !reason; p = p->Parent)
        if (p == child) reason = "a sequence cannot contain itself";
    if (reason) {
        Log::Error(std::string("Sequence: cannot add a tween: ") + reason);
        return false;
    }
    // Has to come before FullDuration is read below: an endless child has infinite length, and
    // Place would stretch Duration to infinity.
    if (child->EffectiveLoops() < 0) {
        Log::Warning("Sequence: an endless tween plays a single loop inside a sequence");
        child->Loops = 1;
    }
    time = std::max(0.0, time);
    // The delay becomes part of the start and is then cleared so it is not waited out twice. A 2 s
    // single-loop tween with delay 0.5 inserted at 3 occupies 3.5 to 5.5. The last start stays 3,
    // so a Join ignores that delay.
    Place({time + child->Delay, child->FullDuration(), child, {}});
    child->Delay = 0;
    child->Parent = this;
    _lastStart = time;
    return true;
}

bool SequenceCore::InsertCallback(double time, TweenCallback callback) {
    if (!CanEdit("add a callback")) return false;
    time = std::max(0.0, time);
    Place({time, 0, nullptr, std::move(callback)});
    _lastStart = time;
    return true;
}

bool SequenceCore::AppendInterval(double seconds) {
    if (!CanEdit("add an interval")) return false;
    // An interval counts as the last item although nothing is stored for it. With Duration 2 and
    // an interval of 1, a following Join lands at 2 and an Append at 3.
    _lastStart = Duration;
    Duration += std::max(0.0, seconds);
    return true;
}

void SequenceCore::Place(Item item) {
    // upper_bound finds the place after items with an equal start, which keeps ties in insertion
    // order.
    auto at = std::upper_bound(_items.begin(), _items.end(), item.Start,
                               [](double t, const Item& i) { return t < i.Start; });
    Duration = std::max(Duration, item.Start + item.Length);
    _items.insert(at, std::move(item));
}

void SequenceCore::RenderSpan(double from, double to, bool fresh, long long) {
    // Forward excludes its starting point, so a fresh pass starts below zero to let a callback at
    // 0 fire.
    const double a = fresh ? -Infinity : from * Duration;
    const double b = to * Duration;
    if (b >= a)
        Forward(a, b);
    else
        Backward(a, b);
}

void SequenceCore::Forward(double from, double to) {
    // Items cannot change once the sequence has started, so indices stay valid.
    double prev = from;
    // Take A over 0 to 1, a callback at 1 and B over 1 to 2, played from 0.5 to 1.5. The first
    // stop is 1: A is seeked to its end and the callback fires. The second stop is 1.5, where B is
    // seeked to 0.5.
    while (true) {
        // Next stop: the earliest end of an item inside (prev, to), else to itself.
        double stop = to;
        for (const Item& item : _items) {
            const double end = item.Start + item.Length;
            if (end > prev && end < stop) stop = end;
        }
        const bool last = stop == to;
        for (const Item& item : _items) {
            if (item.Child) {
                const double end = item.Start + item.Length;
                // A child that outlasts an intermediate stop is skipped there and seeked once at
                // the last stop, so it renders once per pass.
                if (prev < end && stop >= item.Start && (last || end <= stop))
                    item.Child->SeekTo(std::clamp(stop - item.Start, 0.0, item.Length), true);
            } else if (prev < item.Start && item.Start <= stop) {
                Fire(item.Callback);
            }
            // A callback may kill this sequence, and then nothing further may play.
            if (Killed) return;
        }
        if (last) return;
        prev = stop;
    }
}

// Mirrors Forward: it stops at item starts instead of ends and visits items in reverse. With A
// over 0 to 1, a callback at 1 and B over 1 to 2, going from 1.5 to 0.5 first takes B to 0, fires
// the callback, then seeks A to 0.5.
void SequenceCore::Backward(double from, double to) {
    double prev = from;
    while (true) {
        // Next stop going back: the latest start of an item inside (to, prev), else to.
        double stop = to;
        for (const Item& item : _items)
            if (item.Start < prev && item.Start > stop) stop = item.Start;
        const bool last = stop == to;
        for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
            const Item& item = *it;
            if (item.Child) {
                const double end = item.Start + item.Length;
                if (prev > item.Start && stop < end && (last || stop <= item.Start))
                    item.Child->SeekTo(std::clamp(stop - item.Start, 0.0, item.Length), false);
            } else if (stop <= item.Start && item.Start < prev) {
                Fire(item.Callback);
            }
            if (Killed) return;
        }
        if (last) return;
        prev = stop;
    }
}

void SequenceCore::RewindChildren() {
    for (Item& item : _items)
        if (item.Child) item.Child->Rewind();
}

void SequenceCore::KillChildren() {
    for (Item& item : _items)
        if (item.Child) item.Child->Kill(false);
}

}  // namespace engine
