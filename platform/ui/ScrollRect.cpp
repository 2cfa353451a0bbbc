/*
 * Scrolls by measuring the content in the viewport's local space, limiting the move there and
 * converting it to a change of the content's anchored position. Drags, wheel input and
 * SetNormalizedPosition all go through MoveContent, so the limits, the axis switches and the
 * change event are handled in one place. No scroll position is stored; it is worked out from the
 * two rectangles whenever it is needed.
 */
#include "platform/ui/ScrollRect.hpp"

#include <algorithm>

namespace plat {

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return gameObject()->rectTransform();
}

Rect ScrollRect::ContentInViewport() const {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return {};
    // Corners 0 and 2 are opposite ones, taken as the minimum and the maximum.
    auto corners = c->GetWorldCorners();
    glm::vec3 lo = v->InverseTransformPoint(corners[0]);
    glm::vec3 hi = v->InverseTransformPoint(corners[2]);
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void ScrollRect::MoveContent(glm::vec2 delta) {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    const Rect view = v->rect();
    const Rect now = ContentInViewport();
    // Keep the content covering the view on each axis where it is larger; pin it to the start otherwise.
    auto clampAxis = [](float pos, float size, float viewMin, float viewSize, float d, bool fromTop) {
        float next = pos + d;
        // Content that fits ignores the delta and returns to the left or top edge: height 40 in a
        // view from 0 to 100 goes to y = 60.
        if (size <= viewSize) return fromTop ? viewMin + viewSize - size - pos : viewMin - pos;
        // With size 300 and a view from 0 to 100, the position stays within -200 to 0. The early
        // return above ensures the lower bound is below the upper one.
        next = std::clamp(next, viewMin + viewSize - size, viewMin);
        return next - pos;
    };
    glm::vec2 applied(clampAxis(now.x, now.width, view.x, view.width, delta.x, false),
                      clampAxis(now.y, now.height, view.y, view.height, delta.y, true));
    // Needed again because pinning can return a move even for a zero delta.
    if (!horizontal) applied.x = 0;
    if (!vertical) applied.y = 0;
    // Viewport-local units to the content's parent space (both usually share the scale).
    const glm::vec3 worldDelta = v->TransformDirection(glm::vec3(applied, 0)) * v->lossyScale();
    Transform* parent = c->parent();
    glm::vec3 local =
        parent ? parent->InverseTransformDirection(worldDelta) / parent->lossyScale() : worldDelta;
    c->SetAnchoredPosition(c->anchoredPosition() + glm::vec2(local));
    // A move that the limits cancel completely raises no event.
    if (applied != glm::vec2(0)) onValueChanged.Invoke(normalizedPosition());
}

glm::vec2 ScrollRect::normalizedPosition() const {
    RectTransform* v = View();
    if (!v || !content) return {0, 0};
    const Rect view = v->rect();
    const Rect now = ContentInViewport();
    auto axis = [](float pos, float size, float viewMin, float viewSize) {
        // Room is the distance the content can travel. With room 200 and the content at -50 in a
        // view starting at 0, the result is 0.25.
        const float room = size - viewSize;
        return room <= 0 ? 0.0f : std::clamp((viewMin - pos) / room, 0.0f, 1.0f);
    };
    return {axis(now.x, now.width, view.x, view.width), axis(now.y, now.height, view.y, view.height)};
}

void ScrollRect::SetNormalizedPosition(glm::vec2 n) {
    RectTransform* v = View();
    if (!v || !content) return;
    const Rect view = v->rect();
    const Rect now = ContentInViewport();
    // Inverse of normalizedPosition: the content's start lies n times the room before the view's
    // start.
    const glm::vec2 target(view.x - n.x * std::max(0.0f, now.width - view.width),
                           view.y - n.y * std::max(0.0f, now.height - view.height));
    MoveContent(target - glm::vec2(now.x, now.y));
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* v = View();
    // Divides by the view's scale to get local units; the floor prevents division by zero.
    const float scale = v ? std::max(1e-6f, v->lossyScale().x) : 1;
    MoveContent(e.delta / scale);
}

void ScrollRect::OnScroll(PointerEventData& e) {
    // A positive wheel step lowers the content, which brings its upper part into view.
    MoveContent({0, -e.scrollDelta.y * scrollSensitivity});
}

}  // namespace plat
