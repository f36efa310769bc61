/*
 * Converts between directions on the X-Z plane and angles; y is ignored coming in and zero going
 * out.
 */
#include "framework/utils/LmVecUtils.h"

#include <cmath>

float LmVecUtils::GetRadianY(engine::Vec3 dir) { return std::atan2(dir.z, dir.x); }

// Negated: (0, 0, 1) gives -90.
float LmVecUtils::GetAngleY(engine::Vec3 dir) { return std::atan2(dir.z, dir.x) * -57.29578f; }

engine::Vec3 LmVecUtils::GetDirFromAngle3D(float angle) { return GetDirFromRadian3D(AngleToRadian(angle)); }

engine::Vec3 LmVecUtils::GetDirFromRadian3D(float radian) { return {std::cos(radian), 0, std::sin(radian)}; }
