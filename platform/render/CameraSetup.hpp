#pragma once
// Camera maths: what a camera is (placement, rotation, projection) and the conversions between world points,
// screen points and rays. World axes: +x right, +y up, +z forward (a camera with no rotation looks along +z).
// Screen points are pixels with the origin at the bottom-left; a screen point's z is the distance in front of
// the camera along its forward axis.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace plat {

struct CameraSetup {
    glm::vec3 position{0, 0, 0};
    glm::quat rotation{1, 0, 0, 0};  // identity (w, x, y, z)
    bool orthographic = false;
    float orthographicSize = 5;  // half of the view's height in world units (orthographic)
    float fieldOfView = 60;      // vertical, in degrees (perspective)
    float nearClip = 0.3f;
    float farClip = 1000;
};

struct Ray {
    glm::vec3 origin{0, 0, 0};
    glm::vec3 direction{0, 0, 1};  // unit length
    glm::vec3 PointAt(float distance) const { return origin + direction * distance; }
};

// World to camera space (right-handed, the camera looking down its -z).
glm::mat4 CameraView(const CameraSetup& camera);
// Camera space to clip space for a viewport of that width / height.
glm::mat4 CameraProjection(const CameraSetup& camera, float aspect);

glm::vec3 WorldToScreen(const CameraSetup& camera, glm::vec3 world, glm::vec2 screenSize);
// The world point at screen (x, y) and distance z in front of the camera.
glm::vec3 ScreenToWorld(const CameraSetup& camera, glm::vec3 screen, glm::vec2 screenSize);
// The ray from the near plane through the screen point, for picking the world under the pointer.
Ray ScreenPointToRay(const CameraSetup& camera, glm::vec2 screen, glm::vec2 screenSize);
// Where the ray meets the plane through `point` with normal `normal`; false when parallel or behind.
bool IntersectPlane(const Ray& ray, glm::vec3 point, glm::vec3 normal, float& distance);

}  // namespace plat
