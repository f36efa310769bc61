#pragma once
// Tweens of a node's transform. Each sets the node as its target: it is killed once the
// node is destroyed, never touches it afterwards, and TweenManager::KillTarget(node)
// stops it. A null node yields an empty handle and a warning.
//
// The single-axis forms (MoveX, ScaleY, ...) drive that axis alone and read the others
// afresh at every step, so tweens of different axes of one node may run side by side.
// Rotations interpolate Euler angles (degrees) and write them as a rotation; with
// SetRelative the end is added to the start angles the long way round if need be.
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Node;

class NodeTweens {
public:
    // World position.
    static Tween Move(Node* node, Vec3 end, float duration);
    static Tween MoveX(Node* node, float end, float duration);
    static Tween MoveY(Node* node, float end, float duration);
    static Tween MoveZ(Node* node, float end, float duration);
    // Local position.
    static Tween LocalMove(Node* node, Vec3 end, float duration);
    static Tween LocalMoveX(Node* node, float end, float duration);
    static Tween LocalMoveY(Node* node, float end, float duration);
    static Tween LocalMoveZ(Node* node, float end, float duration);
    // Local scale.
    static Tween Scale(Node* node, Vec3 end, float duration);
    static Tween Scale(Node* node, float uniformEnd, float duration);
    static Tween ScaleX(Node* node, float end, float duration);
    static Tween ScaleY(Node* node, float end, float duration);
    static Tween ScaleZ(Node* node, float end, float duration);
    // World and local rotation to Euler angles.
    static Tween Rotate(Node* node, Vec3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Node* node, Vec3 endEuler, float duration,
                             RotateMode mode = RotateMode::Fast);
    // Shakes of the local position and of the local rotation (strength in degrees per
    // axis, applied on top of the rotation the node had when the shake started).
    static Tween ShakePosition(Node* node, const ShakeSettings& settings);
    static Tween ShakeRotation(Node* node, const ShakeSettings& settings);
};

}  // namespace engine
