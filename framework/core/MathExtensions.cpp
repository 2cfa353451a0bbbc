/*
 * Finds where a screen pixel or a world point falls on a canvas rectangle, by sending a ray at the
 * rectangle's plane and taking the hit into its local space. Both conversions end in
 * LocalPointUnderRay; the world one first passes through two cameras, which share one screen size
 * read at its start.
 */
#include "framework/core/MathExtensions.hpp"

#include "platform/scene/Engine.hpp"

namespace ore {
namespace {

glm::vec2 ScreenSize() {
    plat::Engine* engine = plat::Engine::Current();
    // Without an engine the screen counts as one pixel by one, so the size handed to the
    // projections is not zero.
    if (engine == nullptr) return {1, 1};
    return {static_cast<float>(engine->Host().ScreenWidth()),
            static_cast<float>(engine->Host().ScreenHeight())};
}

// The rectangle's local point under a ray, or nothing when the ray misses its plane.
bool LocalPointUnderRay(const plat::Ray& ray, const plat::RectTransform& rect, glm::vec3& local) {
    float distance = 0;
    // On a miss local is left untouched, so the caller's starting value stands.
    if (!plat::IntersectPlane(ray, rect.position(), rect.forward(), distance)) return false;
    local = rect.InverseTransformPoint(ray.PointAt(distance));
    return true;
}

}  // namespace

glm::vec3 MathExtensions::ToCanvasPos(const glm::vec3& rawPos, const plat::CameraSetup* /*cam*/,
                                      const plat::RectTransform& canvasTransform) {
    // An overlay canvas: UI world space is screen pixels, seen straight along +z.
    const plat::Ray ray{glm::vec3(rawPos.x, rawPos.y, canvasTransform.position().z - 1e6f),
                        glm::vec3(0, 0, 1)};
    glm::vec3 local(0.0f);
    // The result can be ignored because local starts at zero and a miss leaves it so.
    LocalPointUnderRay(ray, canvasTransform, local);
    return {local.x, local.y, 0.0f};
}

glm::vec3 MathExtensions::ToCanvasPosFromWorld(const glm::vec3& rawPos, const plat::CameraSetup& mainCamera,
                                               const plat::CameraSetup& uiCamera,
                                               const plat::RectTransform& canvasRect) {
    const glm::vec2 size = ScreenSize();
    const glm::vec3 screen = plat::WorldToScreen(mainCamera, rawPos, size);
    float distance = 0;
    const plat::Ray toPlane = plat::ScreenPointToRay(uiCamera, glm::vec2(screen), size);
    glm::vec3 onPlane(0.0f);
    if (plat::IntersectPlane(toPlane, canvasRect.position(), canvasRect.forward(), distance)) {
        onPlane = toPlane.PointAt(distance);
    }
    const glm::vec3 uiScreen = plat::WorldToScreen(uiCamera, onPlane, size);
    glm::vec3 local(0.0f);
    LocalPointUnderRay(plat::ScreenPointToRay(uiCamera, glm::vec2(uiScreen), size), canvasRect, local);
    return {local.x, local.y, 0.0f};
}

}  // namespace ore
