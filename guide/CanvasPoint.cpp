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
        if (world) {
            const plat::CameraSetup ui = uiCamera ? uiCamera->Setup() : world->Setup();
            return glm::vec2(MathExtensions::ToCanvasPosFromWorld(worldPosition, world->Setup(), ui, rect));
        }
    }
    return glm::vec2(MathExtensions::ToCanvasPos(worldPosition, nullptr, rect));
}

}  // namespace ore::Lintor
