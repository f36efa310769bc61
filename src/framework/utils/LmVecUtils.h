#pragma once
// Angles and directions on the fight plane (X-Z, Y up). Angles are degrees unless the
// name says radians.
//
// Two senses meet here: GetDirFromAngle3D counts from +X toward +Z (the weapons' fans),
// while GetAngleY is the engine's rotation about Y, which turns +X toward -Z. So
// GetAngleY(GetDirFromAngle3D(a)) == -a.
#include "engine/core/Math.h"

class LmVecUtils {
public:
    static float AngleToRadian(float angle) { return angle * 0.017453292f; }
    static float RadianToAngle(float radian) { return radian * 57.29578f; }
    // atan2(dir.z, dir.x): the direction's angle from +X toward +Z, in radians.
    static float GetRadianY(engine::Vec3 dir);
    // The rotation about Y (degrees) that points a node's +X axis along dir.
    static float GetAngleY(engine::Vec3 dir);
    // (cos a, 0, sin a), a unit direction on the plane counted from +X toward +Z.
    static engine::Vec3 GetDirFromAngle3D(float angle);
    static engine::Vec3 GetDirFromRadian3D(float radian);
};
