#pragma once
// Conversions between screen pixels and UI rectangles. `camera` nullptr means a screen-space overlay (the
// UI's world space is screen pixels); with a camera the screen point's ray is cut with the rectangle's plane.
#include "platform/scene/RectTransform.hpp"
#include "platform/ui/Camera.hpp"

namespace plat {

namespace RectTransformUtility {

// The point in `rect`'s local space (relative to its pivot) under the screen point; false when the ray misses
// the rectangle's plane.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screen, const Camera* camera,
                                        glm::vec2& local);
// The point of `rect`'s plane, in world space, under the screen point.
bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, glm::vec2 screen, const Camera* camera,
                                        glm::vec3& world);
// The screen pixel of a world point (the point itself without a camera).
glm::vec2 WorldToScreenPoint(const Camera* camera, const glm::vec3& world);
// True when the screen point is inside the rectangle.
bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screen, const Camera* camera);

}  // namespace RectTransformUtility

}  // namespace plat
