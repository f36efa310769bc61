// The camera's view: what it shows of the fight plane and the conversions to and from it.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "engine/render/Camera.h"

using engine::Camera;
using engine::Vec2;
using engine::Vec3;

namespace {

// The tolerance is absolute and applies to each axis separately, so callers scale it to the size
// of their coordinates.
void ExpectClose(Vec3 actual, Vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(CameraView, DefaultHeightIsTheNormalViewHeight) {
    // Half of the 20 degree field of view is 10 degrees, so a half-height of 1.8 needs a camera
    // 1.8 / tan(10°), about 10.208, above the plane.
    EXPECT_NEAR(Camera::NormalViewHeight, 1.8 / std::tan(10.0 * 3.14159265358979323846 / 180.0), 1e-5);
    Camera& cam = Camera::Main();
    ExpectClose(cam.Position(), {0, Camera::NormalViewHeight, 0}, 1e-6f);
    EXPECT_EQ(cam.Fov(), 20);
    EXPECT_EQ(cam.ViewportSize(), (Vec2{1920, 1080}));
}

TEST(CameraView, NormalViewShowsAboutThreePointTwoByOnePointEight) {
    Camera& cam = Camera::Main();
    float h = cam.Position().y;
    // The z of a viewport point is its distance from the camera, so passing the camera's height h
    // lands exactly on the plane y = 0. The half-width follows from the aspect: 1.8 * 1920 / 1080
    // = 3.2.
    ExpectClose(cam.ViewportToWorld({1, 1, h}), {3.2f, 0, 1.8f}, 1e-4f);
    ExpectClose(cam.ViewportToWorld({0, 0, h}), {-3.2f, 0, -1.8f}, 1e-4f);
    Vec2 half = cam.HalfExtentsAt(h);
    EXPECT_NEAR(half.x, 3.2f, 1e-4f);
    EXPECT_NEAR(half.y, 1.8f, 1e-4f);
    // The view fits inside the monsters' 11 x 11-cell view query (cells of 0.64).
    EXPECT_LT(half.x, 5.5f * 0.64f);
}

TEST(CameraView, CloseUpAboutHalvesTheView) {
    Camera& cam = Camera::Main();
    float normal = cam.HalfExtentsAt(cam.Position().y).y;
    cam.SetFov(10);
    float sameHeight = cam.HalfExtentsAt(cam.Position().y).y;
    // The extent goes with the tangent of the half angle, not the angle itself: tan(5°) / tan(10°)
    // is about 0.496, hence the tolerance.
    EXPECT_NEAR(sameHeight / normal, 0.5f, 0.01f);
    // The fight's close-up also lifts the follow offset from 2.95 to 3.2.
    float closeUp = cam.HalfExtentsAt(cam.Position().y + 0.25f).y;
    // Rising 0.25 from about 10.208 widens the view by some 2.4%, so the ratio becomes about 0.508
    // and needs the looser bound.
    EXPECT_NEAR(closeUp / normal, 0.5f, 0.02f);
}

TEST(CameraView, AxesRunRightAndUpTheScreen) {
    Camera& cam = Camera::Main();
    cam.SetPosition({5, 10, -2});
    // The camera looks straight down from y = 10, so the point beneath it is at the viewport
    // centre with depth 10. World +x runs right on screen and world +z runs up.
    ExpectClose(cam.WorldToViewport({5, 0, -2}), {0.5f, 0.5f, 10}, 1e-6f);
    Vec3 right = cam.WorldToViewport({6, 0, -2});
    Vec3 up = cam.WorldToViewport({5, 0, -1});
    EXPECT_GT(right.x, 0.5f);
    EXPECT_FLOAT_EQ(right.y, 0.5f);
    EXPECT_FLOAT_EQ(up.x, 0.5f);
    EXPECT_GT(up.y, 0.5f);
    // A point raised toward the camera is nearer and looks farther from the centre.
    Vec3 raised = cam.WorldToViewport({6, 5, -2});
    // Depth is 10 - 5 = 5, half that of the ground point, so the same sideways offset of 1 appears
    // twice as far from the centre.
    EXPECT_FLOAT_EQ(raised.z, 5);
    EXPECT_GT(raised.x, right.x);
    ExpectClose(Camera::Rotation() * Vec3(0, 0, 1), Camera::Forward(), 1e-6f);
    ExpectClose(Camera::Rotation() * Vec3(0, 1, 0), {0, 0, 1}, 1e-6f);
}

TEST(CameraView, AspectFollowsTheViewportSize) {
    Camera& cam = Camera::Main();
    cam.SetViewportSize({1000, 1000});
    Vec2 square = cam.HalfExtentsAt(10);
    EXPECT_FLOAT_EQ(square.x, square.y);
    cam.SetViewportSize({720, 1600});
    // The field of view fixes the vertical extent, so only the width changes with aspect: here it
    // is 0.45 of the square view's.
    EXPECT_NEAR(cam.HalfExtentsAt(10).x, square.y * 720 / 1600, 1e-5f);
    // A minimised window (zero size) keeps the last aspect rather than dividing by zero.
    cam.SetViewportSize({0, 0});
    // One non-positive side rejects the whole size; the valid 1280 is not taken on its own.
    cam.SetViewportSize({1280, -1});
    EXPECT_EQ(cam.ViewportSize(), (Vec2{720, 1600}));
}

TEST(CameraView, FieldOfViewIsClampedToAUsableRange) {
    Camera& cam = Camera::Main();
    cam.SetFov(0);
    EXPECT_EQ(cam.Fov(), Camera::MinFov);
    // NaN fails every ordered comparison, so a plain clamp could let it through; it has to end up
    // at the minimum instead.
    cam.SetFov(std::nanf(""));
    EXPECT_EQ(cam.Fov(), Camera::MinFov);
    cam.SetFov(400);
    EXPECT_EQ(cam.Fov(), Camera::MaxFov);
    EXPECT_TRUE(std::isfinite(cam.WorldToViewport({1, 0, 1}).x));
}

struct CameraSetup {
    Vec3 Position;
    float Fov;
    Vec2 Viewport;
};

class CameraRoundTrip : public testing::TestWithParam<CameraSetup> {
protected:
    void SetUp() override {
        Camera& cam = Camera::Main();
        cam.SetPosition(GetParam().Position);
        cam.SetFov(GetParam().Fov);
        cam.SetViewportSize(GetParam().Viewport);
    }
};

TEST_P(CameraRoundTrip, WorldToViewportAndBack) {
    Camera& cam = Camera::Main();
    // The highest point is at y = 0.3 and the lowest camera setup at y = 3, so every depth stays
    // positive and the perspective divide is valid.
    const Vec3 points[] = {{0, 0, 0}, {3.1f, 0, -1.7f}, {-12.5f, 0.3f, 40}, {250, 0, -330}, {0.01f, -2, 0.02f}};
    for (Vec3 p : points) {
        Vec3 vp = cam.WorldToViewport(p);
        // Float spacing grows with magnitude, so the allowance does too: for (250, 0, -330) seen
        // from x = -200 it is 2e-5 * 781, about 0.016.
        float tolerance = 2e-5f * (1 + std::fabs(p.x) + std::fabs(p.z) + std::fabs(cam.Position().x));
        ExpectClose(cam.ViewportToWorld(vp), p, tolerance);
        ExpectClose(cam.ScreenToWorldPoint(cam.WorldToScreenPoint(p)), p, tolerance);
    }
}

TEST_P(CameraRoundTrip, ViewportToWorldAndBack) {
    Camera& cam = Camera::Main();
    const Vec3 viewports[] = {{0, 0, 5}, {1, 1, 10.2f}, {0.5f, 0.5f, 1}, {-0.2f, 1.2f, 12}, {0.73f, 0.11f, 0.5f}};
    for (Vec3 vp : viewports) {
        // The world point in between is a float: far from the origin and close to the
        // camera its rounding is a visible fraction of the (small) view.
        Vec3 c = cam.Position();
        float worldUlp = 2 * FLT_EPSILON * (1 + std::fmax(std::fabs(c.x), std::fabs(c.z)));
        // Dividing by the full view height turns a world error into a viewport fraction. For the
        // camera at (-200, 12, 150) and depth 0.5, about 4.8e-5 over a view 0.176 high adds
        // roughly 2.7e-4.
        float tolerance = 2e-5f + worldUlp / (2 * cam.HalfExtentsAt(vp.z).y);
        ExpectClose(cam.WorldToViewport(cam.ViewportToWorld(vp)), vp, tolerance);
        // Screen x and y are the viewport fractions times the pixel size, while z stays a depth in
        // world units.
        Vec3 screen{vp.x * cam.ViewportSize().x, vp.y * cam.ViewportSize().y, vp.z};
        ExpectClose(cam.WorldToScreenPoint(cam.ScreenToWorldPoint(screen)), screen,
                   tolerance * cam.ViewportSize().x);
    }
}

// The setups vary height, field of view and aspect together, including a portrait view far from
// the origin, where rounding is worst, and a low camera with a wide angle.
INSTANTIATE_TEST_SUITE_P(Setups, CameraRoundTrip,
                         testing::Values(CameraSetup{{0, Camera::NormalViewHeight, 0}, 20, {1920, 1080}},
                                         CameraSetup{{7.5f, 10.4f, -3.25f}, 10, {1280, 720}},
                                         CameraSetup{{-200, 12, 150}, 20, {720, 1600}},
                                         CameraSetup{{1, 3, 1}, 60, {1000, 1000}}));

TEST(CameraView, ScreenPointsArePixelsFromTheBottomLeft) {
    Camera& cam = Camera::Main();
    cam.SetViewportSize({1280, 720});
    float h = cam.Position().y;
    ExpectClose(cam.WorldToScreenPoint(cam.ViewportToWorld({0, 0, h})), {0, 0, h}, 1e-3f);
    ExpectClose(cam.WorldToScreenPoint(cam.ViewportToWorld({1, 1, h})), {1280, 720, h}, 1e-3f);
    ExpectClose(cam.WorldToScreenPoint({0, 0, 0}), {640, 360, h}, 1e-3f);
}

}  // namespace
