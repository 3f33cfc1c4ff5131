/*
 * Checks how a camera turns world points into viewport points and back, and which camera a scene
 * uses. Viewport x and y run from 0 to 1 starting at the bottom left, and z is the distance in
 * front of the camera, negative behind it. The camera hangs on a child of `rig`, so a test can
 * pose the camera itself or its parent. The conversions need no drawing, so poses are set and
 * results read at once.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/render/camera.hpp"

namespace sl {
namespace {

// Tangent of half the 60 degree vertical view. At distance 10 the top edge is 10 * t30, about
// 5.77, above the centre; the side edge is that times the aspect, about 10.26 at 960 by 540.
const float t30 = std::tan(30.0f * 0.017453292519943295f);

struct ViewportCase {
    const char* what;
    Vec3 camera_pos;
    Vec3 camera_euler;
    Vec3 point;
    Vec3 expected;
};

class CameraTest : public ::testing::Test {
protected:
    Engine engine;  // headless, screen 960 x 540
    // These references are initialised in the order they are declared: the engine first, then the
    // parent, the child and its camera.
    Object& rig = engine.scene().create("rig");
    Object& cam_obj = engine.scene().create("cam", &rig);
    Camera& cam = cam_obj.add<Camera>();
};

TEST_F(CameraTest, WorldToViewportTable) {
    const float a = 960.0f / 540.0f;
    const ViewportCase cases[] = {
        {"centre", {0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {0.5f, 0.5f, 10}},
        {"right edge", {0, 0, 0}, {0, 0, 0}, {10 * t30 * a, 0, 10}, {1, 0.5f, 10}},
        {"left edge", {0, 0, 0}, {0, 0, 0}, {-10 * t30 * a, 0, 10}, {0, 0.5f, 10}},
        {"top edge", {0, 0, 0}, {0, 0, 0}, {0, 10 * t30, 10}, {0.5f, 1, 10}},
        {"bottom left corner", {0, 0, 0}, {0, 0, 0}, {-5 * t30 * a, -5 * t30, 5}, {0, 0, 5}},
        {"moved camera", {3, 2, -4}, {0, 0, 0}, {3, 2, 6}, {0.5f, 0.5f, 10}},
        // Yaw 90 looks along +x; its right is -z (a positive yaw turns right).
        {"yawed, centre", {0, 0, 0}, {0, 90, 0}, {8, 0, 0}, {0.5f, 0.5f, 8}},
        {"yawed, right edge", {0, 0, 0}, {0, 90, 0}, {8, 0, -8 * t30 * a}, {1, 0.5f, 8}},
        // Pitch 90 looks straight down; the view's top is world +z.
        {"looking down", {0, 10, 0}, {90, 0, 0}, {0, 0, 10 * t30}, {0.5f, 1, 10}},
        // Behind: negative distance, mirrored through the centre.
        {"behind", {0, 0, 0}, {0, 0, 0}, {0, 0, -5}, {0.5f, 0.5f, -5}},
        {"behind, right", {0, 0, 0}, {0, 0, 0}, {5 * t30 * a, 0, -5}, {0, 0.5f, -5}},
    };
    for (const auto& c : cases) {
        // Both position and angles are set for each row, so no pose carries over from the row
        // before.
        cam_obj.transform.set_position(c.camera_pos);
        cam_obj.transform.set_euler_angles(c.camera_euler);
        const Vec3 v = cam.world_to_viewport(c.point);
        EXPECT_NEAR(v.x, c.expected.x, 1e-4f) << c.what;
        EXPECT_NEAR(v.y, c.expected.y, 1e-4f) << c.what;
        EXPECT_NEAR(v.z, c.expected.z, 1e-4f) << c.what;
    }
}

TEST_F(CameraTest, AspectFollowsTheScreenUnlessOverridden) {
    const Vec3 p(10 * t30, 0, 10);  // the right edge of a square view
    engine.screen.width = 800;
    engine.screen.height = 800;
    EXPECT_NEAR(cam.world_to_viewport(p).x, 1.0f, 1e-4f);
    // Aspect 2 makes the half width about 11.55 at distance 10, so x 5.77 lands at 0.5 + 0.25.
    engine.screen.width = 1600;  // twice as wide: the same point is half way to the edge
    EXPECT_NEAR(cam.world_to_viewport(p).x, 0.75f, 1e-4f);
    // The override wins although the screen is still twice as wide as high.
    cam.aspect_override = 1.0f;
    EXPECT_NEAR(cam.world_to_viewport(p).x, 1.0f, 1e-4f);
}

TEST_F(CameraTest, ParentPoseAndScaleDoNotDistortTheView) {
    rig.transform.set_position(Vec3(100, 0, 0));
    rig.transform.set_euler_angles(Vec3(0, 180, 0));  // looks along -z
    rig.transform.set_local_scale(Vec3(3, 0.5f, 2));
    // Turned round at x 100, the rig has this point 20 units in front. Were its z scale of 2 to
    // enter the view, the distance would come out as 10.
    const Vec3 v = cam.world_to_viewport(Vec3(100, 0, -20));
    EXPECT_NEAR(v.x, 0.5f, 1e-4f);
    EXPECT_NEAR(v.y, 0.5f, 1e-4f);
    EXPECT_NEAR(v.z, 20.0f, 1e-3f);
}

TEST_F(CameraTest, ViewportRayGoesBackThroughTheSamePoint) {
    cam_obj.transform.set_position(Vec3(1, 5, -3));
    cam_obj.transform.set_euler_angles(Vec3(20, 35, 0));
    for (Vec2 vp : {Vec2(0.5f, 0.5f), Vec2(0.1f, 0.9f), Vec2(1, 0), Vec2(0.3f, 0.25f)}) {
        const Ray r = cam.viewport_to_ray(vp);
        EXPECT_NEAR(glm::length(r.direction), 1.0f, 1e-5f);
        // Any distance along the ray must give the same viewport point; 40 is just one that lies
        // well in front.
        const Vec3 back = cam.world_to_viewport(r.origin + r.direction * 40.0f);
        EXPECT_NEAR(back.x, vp.x, 1e-4f);
        EXPECT_NEAR(back.y, vp.y, 1e-4f);
        EXPECT_GT(back.z, 0);
    }
}

TEST_F(CameraTest, ProjectionAgreesWithViewportConversion) {
    cam_obj.transform.set_position(Vec3(2, 3, 4));
    cam_obj.transform.set_euler_angles(Vec3(10, -40, 5));
    const Mat4 vp = cam.projection_matrix(cam.aspect()) * Camera::view_matrix(cam_obj.transform.world_matrix());
    for (Vec3 p : {Vec3(0, 0, 30), Vec3(-10, 4, 20), Vec3(5, -2, 12)}) {
        const Vec3 v = cam.world_to_viewport(p);
        // The depth checks below hold only for points beyond the near plane.
        ASSERT_GT(v.z, cam.near_clip);
        const Vec4 clip = vp * Vec4(p, 1);
        // Clip space runs from -1 to 1 after dividing by w, so half of it plus 0.5 gives the
        // viewport's 0 to 1.
        EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, v.x, 1e-4f);
        EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, v.y, 1e-4f);
        EXPECT_NEAR(clip.w, v.z, 1e-3f);  // GL's w is the distance in front
        EXPECT_GT(clip.z / clip.w, -1.0f);
        EXPECT_LT(clip.z / clip.w, 1.0f);
    }
}

TEST_F(CameraTest, MainCameraIsTheHighestDepthThenTheFirstMade) {
    Object& second = engine.scene().create("second");
    Camera& c2 = second.add<Camera>();
    // Both depths are equal here, so the camera made first wins.
    EXPECT_EQ(Camera::main(engine.scene()), &cam);
    c2.depth = 1;
    EXPECT_EQ(Camera::main(engine.scene()), &c2);
    second.set_active(false);
    EXPECT_EQ(Camera::main(engine.scene()), &cam);
    // Switching off the component counts as much as switching off the object: with both cameras
    // out, there is no main one.
    cam.active = false;
    EXPECT_EQ(Camera::main(engine.scene()), nullptr);
    second.set_active(true);
    // The second camera is active again when destroyed, so it must drop out at once, without a
    // frame in between.
    engine.scene().destroy(second);
    EXPECT_EQ(Camera::main(engine.scene()), nullptr);
}

}  // namespace
}  // namespace sl
