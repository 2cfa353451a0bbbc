/*
 * Finds the root canvas a graphic belongs to and the screen bounds of its rectangle.
 */
#include "platform/ui/Graphic.hpp"

#include "platform/ui/Canvas.hpp"

#include <algorithm>

namespace plat {

RectTransform* Graphic::rectTransform() const {
    return gameObject()->EnsureRectTransform();
}

Canvas* Graphic::canvas() const {
    Canvas* c = GetComponentInParent<Canvas>(true);
    return c ? c->rootCanvas() : nullptr;
}

RectF Graphic::ScreenRect() const {
    return ScreenRectOf(*rectTransform(), canvas());
}

RectF ScreenRectOf(const RectTransform& rect, const Canvas* c) {
    const auto corners = rect.GetWorldCorners();
    // Starts inverted so the first corner sets both bounds. The result is axis-aligned, so a
    // turned rectangle yields a box larger than itself.
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (const glm::vec3& w : corners) {
        glm::vec2 s = c ? c->WorldToScreen(w) : glm::vec2(w.x, w.y);
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    return RectF{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace plat
