/*
 * Converts between screen points and a rectangle's plane, with or without a camera. The local
 * conversion and the containment test build on the world conversion, and a null camera means
 * screen and world x and y are the same.
 */
#include "platform/ui/RectTransformUtility.hpp"

namespace plat::RectTransformUtility {

bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, glm::vec2 screen, const Camera* camera,
                                        glm::vec3& world) {
    if (!camera) {
        // Overlay: the screen point on the rectangle's plane, straight along z.
        const glm::vec3 normal = rect.forward();
        const glm::vec3 origin(screen, rect.position().z);
        // A plane seen edge-on has no single point under the screen point, and the division below
        // would blow up.
        if (std::abs(normal.z) < 1e-6f) return false;
        // Solves for the z offset that lands on the plane; a rectangle facing straight along z
        // gives 0.
        const float t = glm::dot(rect.position() - origin, normal) / normal.z;
        world = origin + glm::vec3(0, 0, t);
        return true;
    }
    const Ray ray = camera->ScreenPointToRay(screen);
    float d = 0;
    if (!IntersectPlane(ray, rect.position(), rect.forward(), d)) return false;
    world = ray.PointAt(d);
    return true;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screen, const Camera* camera,
                                        glm::vec2& local) {
    glm::vec3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
    local = glm::vec2(rect.InverseTransformPoint(world));
    return true;
}

glm::vec2 WorldToScreenPoint(const Camera* camera, const glm::vec3& world) {
    if (!camera) return {world.x, world.y};
    const glm::vec3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screen, const Camera* camera) {
    glm::vec2 local;
    // `local` is set only on success, so the conversion must come first.
    return ScreenPointToLocalPointInRectangle(rect, screen, camera, local) && rect.rect().Contains(local);
}

}  // namespace plat::RectTransformUtility
