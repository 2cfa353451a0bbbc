#pragma once
// The UI raycast: every graphic under a screen point, front first (the reverse of the draw order). A graphic
// is hit when it is enabled on an active object, is a raycast target, its screen rectangle holds the point
// (and every RectMask2D above it does), its root canvas has an enabled GraphicRaycaster, and the canvas
// groups above it block raycasts.
#include "platform/ui/PointerEvents.hpp"

#include <vector>

namespace plat {

std::vector<RaycastResult> UIRaycastAll(glm::vec2 screenPoint);

}  // namespace plat
