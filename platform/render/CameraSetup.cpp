/*
 * Converts between world points, screen pixels and rays from a CameraSetup alone, with no state
 * kept between calls. CameraView is the base of both directions: WorldToScreen applies it and
 * ScreenToWorld inverts it, so they share one sign convention for depth.
 */
#include "platform/render/CameraSetup.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace plat {

glm::mat4 CameraView(const CameraSetup& c) {
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1), c.position) * glm::mat4_cast(c.rotation);
    // The inverse alone leaves +z pointing forward, while glm's projections expect the camera to
    // look down -z, hence the flip. A point 5 units ahead gets view z -5, which WorldToScreen
    // negates back to 5.
    return glm::scale(glm::mat4(1), glm::vec3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

glm::mat4 CameraProjection(const CameraSetup& c, float aspect) {
    if (aspect <= 0) aspect = 1;
    if (c.orthographic) {
        const float h = c.orthographicSize, w = h * aspect;
        return glm::ortho(-w, w, -h, h, c.nearClip, c.farClip);
    }
    return glm::perspective(glm::radians(c.fieldOfView), aspect, c.nearClip, c.farClip);
}

glm::vec3 WorldToScreen(const CameraSetup& c, glm::vec3 world, glm::vec2 size) {
    const glm::vec4 view = CameraView(c) * glm::vec4(world, 1);
    const glm::vec4 clip = CameraProjection(c, size.x / size.y) * view;
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    const glm::vec2 ndc(clip.x / w, clip.y / w);
    return {(ndc.x + 1) * 0.5f * size.x, (ndc.y + 1) * 0.5f * size.y, -view.z};
}

glm::vec3 ScreenToWorld(const CameraSetup& c, glm::vec3 screen, glm::vec2 size) {
    const glm::vec2 ndc(screen.x / size.x * 2 - 1, screen.y / size.y * 2 - 1);
    const float aspect = size.x / size.y;
    glm::vec3 local;  // camera space (right-handed, looking down -z)
    if (c.orthographic) {
        local = {ndc.x * c.orthographicSize * aspect, ndc.y * c.orthographicSize, -screen.z};
    } else {
        // Half the view's height at that depth: 60 degrees at distance 10 gives tan(30°) * 10,
        // about 5.77.
        const float halfH = std::tan(glm::radians(c.fieldOfView) * 0.5f) * screen.z;
        local = {ndc.x * halfH * aspect, ndc.y * halfH, -screen.z};
    }
    return glm::vec3(glm::inverse(CameraView(c)) * glm::vec4(local, 1));
}

Ray ScreenPointToRay(const CameraSetup& c, glm::vec2 screen, glm::vec2 size) {
    const glm::vec3 nearPoint = ScreenToWorld(c, {screen, c.nearClip}, size);
    const glm::vec3 farPoint = ScreenToWorld(c, {screen, c.farClip}, size);
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

bool IntersectPlane(const Ray& ray, glm::vec3 point, glm::vec3 normal, float& distance) {
    const float denom = glm::dot(normal, ray.direction);
    if (std::abs(denom) < 1e-8f) return false;
    // Facing does not matter, as the signs cancel: from height 10 straight down onto an
    // upward-facing plane at 0, -10 / -1 gives 10. A plane behind the ray still writes its
    // negative distance before false is returned.
    distance = glm::dot(point - ray.origin, normal) / denom;
    return distance >= 0;
}

}  // namespace plat
