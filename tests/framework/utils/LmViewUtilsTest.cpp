#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "framework/utils/LmViewUtils.h"

using engine::Camera;
using engine::Vec3;

namespace {

// A camera away from the origin, so that the test cannot pass by assuming one at (0, 0).
class LmViewUtilsView : public testing::Test {
protected:
    void SetUp() override { Cam().SetPosition({12.5f, Camera::NormalViewHeight, -40}); }
    static Camera& Cam() { return Camera::Main(); }
    static Vec3 AtViewport(float x, float y) { return Cam().ViewportToWorld({x, y, Cam().Position().y}); }
};

TEST_F(LmViewUtilsView, BuffersWidenTheViewByFractions) {
    struct Case {
        float X, Y, Buffer;
        bool Out;
    };
    const Case cases[] = {
        {0.5f, 0.5f, 0, false},     {0.001f, 0.999f, 0, false}, {-0.001f, 0.5f, 0, true},
        {0.5f, 1.001f, 0, true},    {1.001f, 0.5f, 0, true},    {0.5f, -0.001f, 0, true},
        {-0.19f, 0.5f, 0.2f, false}, {-0.21f, 0.5f, 0.2f, true}, {0.5f, 1.19f, 0.2f, false},
        {0.5f, 1.21f, 0.2f, true},  {1.21f, 1.1f, 0.2f, true},  {1.19f, -0.19f, 0.2f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LmViewUtils::IsOutOfWorld(Cam(), AtViewport(c.X, c.Y), c.Buffer, c.Buffer), c.Out)
            << c.X << ", " << c.Y << " buffer " << c.Buffer;
    // The buffers are separate per axis.
    EXPECT_FALSE(LmViewUtils::IsOutOfWorld(Cam(), AtViewport(1.1f, 0.5f), 0.2f, 0));
    EXPECT_TRUE(LmViewUtils::IsOutOfWorld(Cam(), AtViewport(0.5f, 1.1f), 0.2f, 0));
}

TEST_F(LmViewUtilsView, ExactlyOnAnEdgeIsInside) {
    // Negative buffers of half the view put all four edges through the centre, where the
    // viewport point is exactly (0.5, 0.5): only the exact line is inside.
    Vec3 centre{12.5f, 0, -40};
    ASSERT_EQ(Cam().WorldToViewport(centre).x, 0.5f);
    ASSERT_EQ(Cam().WorldToViewport(centre).y, 0.5f);
    EXPECT_FALSE(LmViewUtils::IsOutOfWorld(Cam(), centre, -0.5f, -0.5f));
    for (Vec3 nudge : {Vec3{1e-3f, 0, 0}, Vec3{-1e-3f, 0, 0}, Vec3{0, 0, 1e-3f}, Vec3{0, 0, -1e-3f}})
        EXPECT_TRUE(LmViewUtils::IsOutOfWorld(Cam(), centre + nudge, -0.5f, -0.5f));
}

TEST(LmViewUtils, TheViewsOwnCornerIsInside) {
    // With the camera over the origin the top-right corner's float position maps back to
    // exactly (1, 1); farther out, float positions cannot hit an edge exactly.
    Camera& cam = Camera::Main();
    Vec3 corner = cam.ViewportToWorld({1, 1, cam.Position().y});
    ASSERT_EQ(cam.WorldToViewport(corner).x, 1.0f);
    ASSERT_EQ(cam.WorldToViewport(corner).y, 1.0f);
    EXPECT_FALSE(LmViewUtils::IsOutOfWorld(cam, corner, 0, 0));
    EXPECT_TRUE(LmViewUtils::IsOutOfWorld(cam, corner + Vec3{1e-4f, 0, 0}, 0, 0));
    EXPECT_TRUE(LmViewUtils::IsOutOfWorld(cam, corner + Vec3{0, 0, 1e-4f}, 0, 0));
}

TEST_F(LmViewUtilsView, APointBehindTheCameraIsOut) {
    Vec3 overhead{12.5f, Camera::NormalViewHeight + 1, -40};  // in line with the centre, but behind
    EXPECT_TRUE(LmViewUtils::IsOutOfWorld(Cam(), overhead, 0.2f, 0.2f));
    Vec3 level{12.5f, Camera::NormalViewHeight, -40};  // on the camera's own plane
    EXPECT_TRUE(LmViewUtils::IsOutOfWorld(Cam(), level, 0.2f, 0.2f));
}

TEST(LmViewUtils, LocalToScreenRectIsTheElementsScreenCorners) {
    // A canvas-like parent: centred on a 1920 x 1080 screen, scale factor 2.
    engine::Node* canvas = engine::Node::Create("Canvas");
    canvas->SetLocalPosition({960, 540, 0});
    canvas->SetLocalScale({2, 2, 2});
    engine::Node* viewport = engine::Node::Create("Viewport", canvas);
    engine::ui::RectTransform& rt = engine::ui::RectTransform::Of(*viewport);
    rt.SetPivot({0, 0});
    rt.SetSizeDelta({100, 50});
    rt.SetAnchoredPosition({10, 20});
    engine::Rect r = LmViewUtils::LocalToScreenRect(rt);
    EXPECT_EQ(r, (engine::Rect{980, 580, 200, 100}));

    // A centred pivot and a moved parent: the rectangle follows both.
    rt.SetPivot({0.5f, 0.5f});
    canvas->SetLocalPosition({0, 0, 0});
    r = LmViewUtils::LocalToScreenRect(rt);
    EXPECT_EQ(r, (engine::Rect{-80, -10, 200, 100}));
}

}  // namespace
