#pragma once
// Where a target's world position lies on the UI canvas, as the mask, the frames and the hand place things:
// interface targets (AreaType::UI) are taken as screen points; mine-scene targets (AreaType::World) are
// projected through the world camera and placed through the UI camera. The point is in the canvas rectangle's
// local space (origin at its centre for the usual centred pivot). Without a canvas the point is the position.
#include "guide/GuidanceConfig.hpp"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include "platform/ui/Camera.hpp"
#include "platform/ui/Canvas.hpp"

namespace ore::Lintor {

glm::vec2 CanvasPoint(const glm::vec3& worldPosition, AreaType areaType, const plat::Canvas* canvas,
                      const plat::Camera* uiCamera, const plat::Camera* worldCamera);

}  // namespace ore::Lintor
