#include "guide/CanvasPoint.hpp"

#include "framework/core/MathExtensions.hpp"
#include "platform/ui/Camera.hpp"
#include "platform/ui/Canvas.hpp"

namespace ore::Lintor {

glm::vec2 CanvasPoint(const glm::vec3& worldPosition, AreaType areaType, const plat::Canvas* canvas,
                      const plat::Camera* uiCamera, const plat::Camera* worldCamera) {
    if (!canvas || !canvas->gameObject()->rectTransform()) return {worldPosition.x, worldPosition.y};
    const plat::RectTransform& rect = *canvas->gameObject()->rectTransform();
    if (areaType == AreaType::World) {
        const plat::Camera* world = worldCamera ? worldCamera : plat::Camera::main();
        // A screen-space overlay canvas draws without a camera, whatever camera the UI names.
        if (canvas->renderMode == plat::RenderMode::ScreenSpaceOverlay) uiCamera = nullptr;
        if (world && uiCamera)
            return glm::vec2(
                MathExtensions::ToCanvasPosFromWorld(worldPosition, world->Setup(), uiCamera->Setup(), rect));
        if (world) {
            // A screen-space canvas without a camera: the world point's screen pixel is its place on the
            // canvas.
            const glm::vec3 screen = world->WorldToScreenPoint(worldPosition);
            return glm::vec2(MathExtensions::ToCanvasPos(screen, nullptr, rect));
        }
    }
    return glm::vec2(MathExtensions::ToCanvasPos(worldPosition, nullptr, rect));
}

}  // namespace ore::Lintor
