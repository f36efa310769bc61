/*
 * Checks the conversions between angles and directions on the ground plane. Two senses of turning
 * are in play: the direction helpers count from +X toward +Z, while GetAngleY gives the engine's
 * rotation about Y, which has the opposite sign. The tests pin each one down and then tie them
 * together.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "framework/utils/LmVecUtils.h"

using engine::Vec3;

namespace {

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-6f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(LmVecUtils, ConvertsBetweenDegreesAndRadians) {
    EXPECT_NEAR(LmVecUtils::AngleToRadian(180), engine::Pi, 1e-6f);
    EXPECT_NEAR(LmVecUtils::RadianToAngle(engine::Pi), 180, 1e-4f);
    EXPECT_NEAR(LmVecUtils::AngleToRadian(-45), -engine::Pi / 4, 1e-6f);
}

TEST(LmVecUtils, DirectionsCountFromXTowardZ) {
    struct Case {
        float Angle;
        Vec3 Dir;
    };
    // 450 is one full turn plus 90, so it must give the same direction as 90.
    const Case cases[] = {{0, {1, 0, 0}}, {90, {0, 0, 1}}, {180, {-1, 0, 0}}, {-90, {0, 0, -1}}, {450, {0, 0, 1}}};
    for (const Case& c : cases) {
        ExpectNear(LmVecUtils::GetDirFromAngle3D(c.Angle), c.Dir, 1e-5f);
        ExpectNear(LmVecUtils::GetDirFromRadian3D(c.Angle * engine::Deg2Rad), c.Dir, 1e-5f);
    }
    EXPECT_NEAR(LmVecUtils::GetRadianY({0, 0, 1}), engine::Pi / 2, 1e-6f);
    EXPECT_NEAR(LmVecUtils::GetRadianY({-1, 5, 0}), engine::Pi, 1e-6f);  // the height is ignored
}

TEST(LmVecUtils, AngleYIsTheEngineRotationThatPointsPlusXAlongTheDirection) {
    EXPECT_NEAR(LmVecUtils::GetAngleY({0, 0, 1}), -90, 1e-4f);
    EXPECT_NEAR(LmVecUtils::GetAngleY({0, 0, -1}), 90, 1e-4f);
    EXPECT_NEAR(LmVecUtils::GetAngleY({1, 0, 0}), 0, 1e-6f);
    // These have length 1, for example 0.28² + 0.96² = 1. Turning the unit X axis keeps its
    // length, so a longer or shorter vector could not match.
    const Vec3 dirs[] = {{1, 0, 0}, {0, 0, 1}, {-0.6f, 0, 0.8f}, {-0.28f, 0, -0.96f}, {0.8f, 0, -0.6f}};
    for (Vec3 dir : dirs) {
        engine::Quat turn = engine::Quat::Euler(0, LmVecUtils::GetAngleY(dir), 0);
        ExpectNear(turn * Vec3{1, 0, 0}, dir, 1e-5f);
    }
}

TEST(LmVecUtils, AngleYCountsTheOppositeSenseOfTheFanDirections) {
    // The angles stay inside ±180, so the result can be compared with -a directly, without
    // allowing for a full turn.
    for (float a : {-170.0f, -90.0f, -30.0f, 0.0f, 15.0f, 90.0f, 135.0f, 179.0f})
        EXPECT_NEAR(LmVecUtils::GetAngleY(LmVecUtils::GetDirFromAngle3D(a)), -a, 1e-3f) << a;
}

}  // namespace
