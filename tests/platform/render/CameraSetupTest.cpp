/*
 * Checks the camera maths in both directions: world points to screen pixels with depth, pixels
 * with depth back to world points, and a pointer ray to the spot on the ground it covers. Screen
 * origin is bottom-left, and z carries the distance along the view direction, which the way back
 * needs.
 */
#include "platform/render/CameraSetup.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace plat {
namespace {

void ExpectNear(glm::vec3 got, glm::vec3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-3f) << what;
}

// The default quaternion lists w first, so (1, 0, 0, 0) is no rotation: the camera looks along +z.
CameraSetup Ortho(glm::vec3 pos, float size, glm::quat rot = glm::quat(1, 0, 0, 0)) {
    CameraSetup c;
    c.position = pos;
    c.rotation = rot;
    c.orthographic = true;
    c.orthographicSize = size;
    return c;
}

CameraSetup Perspective(glm::vec3 pos, float fov, glm::quat rot = glm::quat(1, 0, 0, 0)) {
    CameraSetup c;
    c.position = pos;
    c.rotation = rot;
    c.fieldOfView = fov;
    return c;
}

// Orthographic size is half the visible height: size 5 on 100 pixels gives 10 pixels per unit, so
// x = 5 lands at 50 + 50 = 100. A wider screen shows more at the same scale. At 90 degrees the
// half height equals the depth, so looking down from 10 units, z = 5 lands at 50 + 25 = 75.
TEST(CameraSetup, WorldToScreenTable) {
    const glm::quat turnRight =
        glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));                         // now looks along +x
    const glm::quat lookDown = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));  // now looks along -y
    struct Case {
        const char* what;
        CameraSetup camera;
        glm::vec2 screen;
        glm::vec3 world;
        glm::vec3 expected;
    } cases[] = {
        {"ortho centre", Ortho({0, 0, -10}, 5), {100, 100}, {0, 0, 0}, {50, 50, 10}},
        {"ortho top-right", Ortho({0, 0, -10}, 5), {100, 100}, {5, 5, 0}, {100, 100, 10}},
        {"ortho bottom-left", Ortho({0, 0, -10}, 5), {100, 100}, {-5, -5, 3}, {0, 0, 13}},
        {"ortho wide screen", Ortho({0, 0, -10}, 5), {200, 100}, {10, 0, 0}, {200, 50, 10}},
        {"ortho moved camera", Ortho({2, 1, -10}, 5), {100, 100}, {2, 1, 0}, {50, 50, 10}},
        {"perspective centre", Perspective({0, 0, 0}, 90), {100, 100}, {0, 0, 4}, {50, 50, 4}},
        {"perspective edge", Perspective({0, 0, 0}, 90), {100, 100}, {2, 2, 2}, {100, 100, 2}},
        {"turned right", Ortho({0, 0, 0}, 5, turnRight), {100, 100}, {10, 0, 5}, {0, 50, 10}},
        {"looking down",
         Perspective({0, 10, 0}, 90, lookDown),
         {100, 100},
         {0, 0, 5},
         {50, 75, 10}},  // screen up = world +z
    };
    for (const auto& c : cases) {
        ExpectNear(WorldToScreen(c.camera, c.world, c.screen), c.expected, c.what);
        // And back again.
        ExpectNear(ScreenToWorld(c.camera, c.expected, c.screen), c.world, c.what);
    }
}

TEST(CameraSetup, PointerRayHitsTheGroundUnderIt) {
    // A camera above the ground (y = 0), tilted down 60 degrees, as the mine view is.
    CameraSetup cam = Perspective({0, 10, -8}, 60, glm::angleAxis(glm::radians(60.0f), glm::vec3(1, 0, 0)));
    const glm::vec2 screen(540, 960);
    const glm::vec3 ground(1.5f, 0, 2.0f);
    // The depth in s.z is about 13.66 here (10 sin 60 + 10 cos 60) but is not passed on; the plane
    // intersection has to recover the distance by itself.
    const glm::vec3 s = WorldToScreen(cam, ground, screen);
    const Ray ray = ScreenPointToRay(cam, {s.x, s.y}, screen);
    float distance = 0;
    ASSERT_TRUE(IntersectPlane(ray, {0, 0, 0}, {0, 1, 0}, distance));
    ExpectNear(ray.PointAt(distance), ground, "ground point");

    // Starts one unit above the plane and points away from it, so the only crossing is at distance
    // -1 and must not count as a hit.
    const Ray up{{0, 1, 0}, {0, 1, 0}};
    EXPECT_FALSE(IntersectPlane(up, {0, 0, 0}, {0, 1, 0}, distance));  // the plane is behind
}

}  // namespace
}  // namespace plat
