/*
 * Builds tweens that drive a node's position, scale, or rotation, smoothly or as a shake. The
 * public functions only pick a getter/setter pair and a helper. The helper wraps the pair in
 * closures over a Ref, puts them in a track, puts the track in a core, and registers the core with
 * the TweenManager. The handle that comes back has the node set as its target.
 */
#include "engine/tween/NodeTweens.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTrack.h"
#include "engine/tween/ValueTweenCore.h"

namespace engine {
namespace {

// One transform value of a node: its getter and setter.
template <class T>
struct NodeAccess {
    // Pointers to members, unlike std::function, can be constexpr, so the pairs below are
    // compile-time constants that closures copy cheaply.
    T (Node::*Get)() const;
    void (Node::*Set)(T);
};

// Getters and setters reach the node through a Ref, so a freed node is never touched even
// by a setter that outlives the tween's own guard.
template <class T>
Tween Make(Node* node, std::function<T(const Node&)> get, std::function<void(Node&, T)> set,
           T end, float duration, typename ValueTrack<T>::Resolver resolver = {}) {
    // Checked before anything is registered, so a null node leaves nothing behind in the manager.
    if (!node) {
        Log::Warning("NodeTweens: no node to tween");
        return {};
    }
    Ref<Node> ref(node);
    // The getter has to return something when the node is gone, hence T{}. The setter tests the
    // same Ref and drops the write, so that placeholder never reaches a node.
    auto getter = [ref, get] { Node* n = ref.Get(); return n ? get(*n) : T{}; };
    auto setter = [ref, set](T v) { if (ref.IsAlive()) set(*ref, v); };
    auto track = std::make_unique<ValueTrack<T>>(getter, setter, end, std::move(resolver));
    Tween t = TweenManager::Instance().Add(
        std::make_unique<ValueTweenCore>(duration, Ease::OutQuad, std::move(track)));
    t.SetTarget(node);
    return t;
}

Tween MakeVec3(Node* node, NodeAccess<Vec3> access, Vec3 end, float duration) {
    return Make<Vec3>(
        node, [access](const Node& n) { return (n.*access.Get)(); },
        [access](Node& n, Vec3 v) { (n.*access.Set)(v); }, end, duration);
}

// Returns a reference into v, so one helper serves both reading and assigning. An axis other than
// 0 or 1 selects z.
float& AxisOf(Vec3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

// One axis (0 x, 1 y, 2 z) of a Vec3 value; the other axes are read at every step.
Tween MakeAxis(Node* node, NodeAccess<Vec3> access, int axis, float end, float duration) {
    return Make<float>(
        node, [access, axis](const Node& n) { Vec3 v = (n.*access.Get)(); return AxisOf(v, axis); },
        [access, axis](Node& n, float f) {
            // Reads the vector as it is now, not as it was at the start. With the node at (1, 2,
            // 3), an x step of 4 writes (4, 2, 3), and a y step of 6 from another tween then
            // writes (4, 6, 3).
            Vec3 v = (n.*access.Get)();
            AxisOf(v, axis) = f;
            (n.*access.Set)(v);
        },
        end, duration);
}

constexpr NodeAccess<Vec3> WorldPosition{&Node::Position, &Node::SetPosition};
constexpr NodeAccess<Vec3> LocalPosition{&Node::LocalPosition, &Node::SetLocalPosition};
constexpr NodeAccess<Vec3> LocalScale{&Node::LocalScale, &Node::SetLocalScale};
constexpr NodeAccess<Vec3> WorldEuler{&Node::EulerAngles, &Node::SetEulerAngles};
constexpr NodeAccess<Vec3> LocalEuler{&Node::LocalEulerAngles, &Node::SetLocalEulerAngles};

// Fast: each axis turns by the shorter way, at most 180 degrees.
void ShortestWay(const Vec3& start, Vec3& end) {
    auto shortest = [](float from, float to) {
        // From 10 to 350 the turn becomes -20, so the end is -10 rather than 350. The result may
        // lie outside 0 to 360, because it has to be reached from the start angle by plain
        // interpolation.
        float d = WrapDegrees(to - from);
        return from + (d > 180 ? d - 360 : d);
    };
    end = {shortest(start.x, end.x), shortest(start.y, end.y), shortest(start.z, end.z)};
}

// The shorter way depends on the start angles, which are not known here, so Fast passes
// ShortestWay as a resolver for the track to run later. The other modes pass an empty resolver.
Tween MakeRotation(Node* node, NodeAccess<Vec3> access, Vec3 end, float duration, RotateMode mode) {
    return Make<Vec3>(
        node, [access](const Node& n) { return (n.*access.Get)(); },
        [access](Node& n, Vec3 v) { (n.*access.Set)(v); }, end, duration,
        mode == RotateMode::Fast ? ValueTrack<Vec3>::Resolver(ShortestWay) : nullptr);
}

// Shakes local position, or local rotation when the flag is set. It cannot go through Make,
// because a ShakeTrack takes a begin and an apply closure instead of a getter, a setter and an end
// value.
Tween MakeShake(Node* node, const ShakeSettings& settings, bool rotation) {
    if (!node) {
        Log::Warning("NodeTweens: no node to shake");
        return {};
    }
    Ref<Node> ref(node);
    // Shared because begin writes it and apply reads it; capturing by value would give each
    // closure its own copy. ShakeTrack::Capture calls begin before it builds the path, so the
    // origin is filled before offsets arrive.
    auto origin = std::make_shared<std::pair<Vec3, Quat>>();
    auto begin = [ref, origin] {
        if (Node* n = ref.Get()) *origin = {n->LocalPosition(), n->LocalRotation()};
    };
    auto apply = [ref, origin, rotation](Vec3 offset) {
        if (!ref.IsAlive()) return;
        // Offsets are added to the stored origin, not to the current value, so they do not pile up
        // from step to step, and a zero offset puts the node back where it began.
        if (rotation)
            ref->SetLocalRotation(origin->second * Quat::Euler(offset));
        else
            ref->SetLocalPosition(origin->first + offset);
    };
    auto track = std::make_unique<ShakeTrack>(settings, begin, apply);
    // The duration is used twice: the core times the tween with it, and the track derives its
    // number of waypoints from the copy in settings.
    Tween t = TweenManager::Instance().Add(
        std::make_unique<ValueTweenCore>(settings.Duration, Ease::Linear, std::move(track)));
    t.SetTarget(node);
    return t;
}

}  // namespace

Tween NodeTweens::Move(Node* n, Vec3 end, float d) { return MakeVec3(n, WorldPosition, end, d); }
Tween NodeTweens::MoveX(Node* n, float end, float d) { return MakeAxis(n, WorldPosition, 0, end, d); }
Tween NodeTweens::MoveY(Node* n, float end, float d) { return MakeAxis(n, WorldPosition, 1, end, d); }
Tween NodeTweens::MoveZ(Node* n, float end, float d) { return MakeAxis(n, WorldPosition, 2, end, d); }

Tween NodeTweens::LocalMove(Node* n, Vec3 end, float d) { return MakeVec3(n, LocalPosition, end, d); }
Tween NodeTweens::LocalMoveX(Node* n, float end, float d) { return MakeAxis(n, LocalPosition, 0, end, d); }
Tween NodeTweens::LocalMoveY(Node* n, float end, float d) { return MakeAxis(n, LocalPosition, 1, end, d); }
Tween NodeTweens::LocalMoveZ(Node* n, float end, float d) { return MakeAxis(n, LocalPosition, 2, end, d); }

Tween NodeTweens::Scale(Node* n, Vec3 end, float d) { return MakeVec3(n, LocalScale, end, d); }
// The number is the end scale on each axis, not a factor: a node scaled (1, 2, 3) with end 2
// finishes at (2, 2, 2).
Tween NodeTweens::Scale(Node* n, float end, float d) { return MakeVec3(n, LocalScale, {end, end, end}, d); }
Tween NodeTweens::ScaleX(Node* n, float end, float d) { return MakeAxis(n, LocalScale, 0, end, d); }
Tween NodeTweens::ScaleY(Node* n, float end, float d) { return MakeAxis(n, LocalScale, 1, end, d); }
Tween NodeTweens::ScaleZ(Node* n, float end, float d) { return MakeAxis(n, LocalScale, 2, end, d); }

Tween NodeTweens::Rotate(Node* n, Vec3 end, float d, RotateMode mode) {
    return MakeRotation(n, WorldEuler, end, d, mode);
}
Tween NodeTweens::LocalRotate(Node* n, Vec3 end, float d, RotateMode mode) {
    return MakeRotation(n, LocalEuler, end, d, mode);
}

Tween NodeTweens::ShakePosition(Node* n, const ShakeSettings& s) { return MakeShake(n, s, false); }
Tween NodeTweens::ShakeRotation(Node* n, const ShakeSettings& s) { return MakeShake(n, s, true); }

}  // namespace engine
