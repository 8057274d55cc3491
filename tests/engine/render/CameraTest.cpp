/*
 * Checks how the camera fits a fixed portrait view, 18 by 32 world units, into windows of other
 * shapes, and how points convert between window and world. The viewport cases cover the bars
 * alone; the point checks then add the camera's position.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {
struct CameraTest : ::testing::Test {
    Scene scene;
    // Built from `scene`, so it must stay declared after it.
    Camera* camera = scene.CreateObject("Camera")->AddComponent<Camera>();
};
}  // namespace

TEST_F(CameraTest, ThePortraitViewIsKeptWholeInAnyWindow) {
    struct Case {
        float w, h;
        Camera::Viewport expected;
    };
    // For 1920 × 1080 the height limits the scale: 1080 / 960 = 1.125, so the width is 540 × 1.125
    // = 607.5 and each bar is (1920 - 607.5) / 2 = 656.25.
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},  // the reference shape
        {1080, 1920, {0, 0, 1080, 1920}},
        {960, 960, {210, 0, 540, 960}},  // wider: bars left and right
        {1920, 1080, {656.25f, 0, 607.5f, 1080}},
        {540, 1200, {0, 120, 540, 960}},  // taller: bars above and below
        {0, 960, {0, 0, 0, 0}},           // a minimised window
    };
    for (const auto& c : cases) {
        Camera::Viewport v = camera->ViewportFor(c.w, c.h);
        EXPECT_FLOAT_EQ(v.x, c.expected.x) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(v.y, c.expected.y) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(v.width, c.expected.width) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(v.height, c.expected.height) << c.w << "x" << c.h;
    }
}

TEST_F(CameraTest, ScreenAndWorldPointsRoundTripThroughTheBars) {
    EXPECT_FLOAT_EQ(camera->viewWidth(), 18);
    EXPECT_FLOAT_EQ(camera->viewHeight(), 32);
    camera->transform()->SetPosition({1, 2, -10});
    // Pillarboxed 960 × 960: the view's top-left corner is at window (210, 0).
    Vector3 corner = camera->ScreenToWorld({210, 0}, 960, 960);
    // Half the view is 9 by 16 units; window y grows downwards and world y upwards, so the top
    // edge is 2 + 16.
    EXPECT_FLOAT_EQ(corner.x, 1 - 9);
    EXPECT_FLOAT_EQ(corner.y, 2 + 16);
    Vector3 middle = camera->ScreenToWorld({480, 480}, 960, 960);
    EXPECT_FLOAT_EQ(middle.x, 1);
    EXPECT_FLOAT_EQ(middle.y, 2);
    Vector2 back = camera->WorldToScreen({4, -3, 0}, 540, 1200);
    Vector3 again = camera->ScreenToWorld(back, 540, 1200);
    EXPECT_NEAR(again.x, 4, 1e-4);
    EXPECT_NEAR(again.y, -3, 1e-4);
}
