/*
 * Answers which graphics lie under a screen point by replaying the draw traversal and reversing
 * it. Each root canvas is visited from the last drawn to the first, its hits are collected in draw
 * order and then appended backwards, so the front graphic ends up at index 0.
 */
#include "platform/ui/UIRaycast.hpp"

#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/GraphicRaycaster.hpp"
#include "platform/ui/UIDraw.hpp"

#include <algorithm>

namespace plat {

namespace {
bool Holds(const RectF& r, glm::vec2 p) {
    // All four edges count as inside, so a point on a shared border hits both neighbours.
    return p.x >= r.x && p.y >= r.y && p.x <= r.Right() && p.y <= r.Top();
}
}  // namespace

std::vector<RaycastResult> UIRaycastAll(glm::vec2 point) {
    // Layout comes first because the rectangles tested below depend on it.
    UIDraw::UpdateLayout();
    std::vector<RaycastResult> out;
    std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        GraphicRaycaster* raycaster = canvas->GetComponent<GraphicRaycaster>();
        if (!raycaster || !raycaster->enabled()) continue;
        std::vector<RaycastResult> hits;
        UIDraw::VisitGraphics(*canvas, [&](Graphic& g, const RectF* clip) {
            if (!g.raycastTarget) return;
            // A null clip means that no mask limits the graphic.
            if (clip && !Holds(*clip, point)) return;
            if (!Holds(g.ScreenRect(), point)) return;
            if (!CanvasGroup::For(*g.gameObject()).blocksRaycasts) return;
            RaycastResult r;
            r.gameObject = g.gameObject();
            r.graphic = &g;
            r.canvas = canvas;
            r.screenPosition = point;
            hits.push_back(r);
        });
        out.insert(out.end(), hits.rbegin(), hits.rend());
    }
    // Numbered only once the list is complete, so the index runs on across canvases.
    for (size_t i = 0; i < out.size(); ++i) out[i].index = static_cast<int>(i);
    return out;
}

}  // namespace plat
