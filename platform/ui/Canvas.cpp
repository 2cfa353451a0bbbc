/*
 * Fits screen-space root canvases to the screen and maps points between a canvas and screen
 * pixels. Whether a canvas is a root and whether it is world-space decides if layout and scaling
 * apply; nested canvases are left alone. Layout divides the screen by the scale and then scales
 * the rect back up, so screen-space UI coordinates already are pixels and the conversions pass
 * them through. World-space canvases go through the event camera instead.
 */
#include "platform/ui/Canvas.hpp"

#include "platform/ui/CanvasScaler.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Screen.hpp"

#include <algorithm>

namespace plat {

namespace {
// The enum values can't serve as the draw order: ScreenSpaceOverlay is 0 there but has to rank
// last, as 2.
int ModeRank(RenderMode m) {
    switch (m) {
        case RenderMode::WorldSpace:
            return 0;
        case RenderMode::ScreenSpaceCamera:
            return 1;
        case RenderMode::ScreenSpaceOverlay:
            return 2;
    }
    return 2;
}
}  // namespace

void Canvas::Awake() {
    gameObject()->EnsureRectTransform();
    EventSystem::Install();
    UpdateLayout();
}

void Canvas::Update() {
    UpdateLayout();
}

// Walks the whole parent chain without stopping at the first match, so the topmost enabled canvas
// wins. With none above, the canvas is its own root even when disabled.
Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (Transform* t = transform()->parent(); t; t = t->parent()) {
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) root = c;
    }
    return root;
}

bool Canvas::isRootCanvas() const {
    return rootCanvas() == this;
}

float Canvas::scaleFactor() const {
    if (!isRootCanvas() || renderMode == RenderMode::WorldSpace) return 1;
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1;
    return scaler->ComputeScale({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

Camera* Canvas::eventCamera() const {
    if (renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (Camera* c = worldCamera.Get()) return c;
    return renderMode == RenderMode::WorldSpace ? Camera::main() : nullptr;
}

void Canvas::UpdateLayout() {
    if (!isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    RectTransform* rt = gameObject()->EnsureRectTransform();
    const float s = scaleFactor();
    const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0.5f, 0.5f});
    // With a 1080x1920 screen and s = 2 the size is 540x960 units, and the local scale of 2 brings
    // it back to 1080x1920 pixels around the centre (540, 960).
    rt->SetSizeDelta(screen / s);
    rt->SetLocalRotation(glm::quat(1, 0, 0, 0));
    rt->SetLocalScale({s, s, 1});
    rt->SetPosition({screen.x / 2, screen.y / 2, 0});
}

glm::vec2 Canvas::WorldToScreen(const glm::vec3& world) const {
    if (renderMode != RenderMode::WorldSpace) return {world.x, world.y};
    Camera* cam = eventCamera();
    if (!cam) return {world.x, world.y};
    glm::vec3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}

bool Canvas::ScreenToWorld(glm::vec2 screen, glm::vec3& world) const {
    if (renderMode != RenderMode::WorldSpace) {
        world = {screen.x, screen.y, 0};
        return true;
    }
    Camera* cam = eventCamera();
    if (!cam) return false;
    Ray ray = cam->ScreenPointToRay(screen);
    float d = 0;
    // On a miss world is left unwritten, so callers must check the result.
    if (!IntersectPlane(ray, transform()->position(), transform()->forward(), d)) return false;
    world = ray.PointAt(d);
    return true;
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> out;
    for (Canvas* c : GameObject::FindObjectsOfType<Canvas>()) {
        if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        if (ModeRank(a->renderMode) != ModeRank(b->renderMode)) {
            return ModeRank(a->renderMode) < ModeRank(b->renderMode);
        }
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->GetInstanceID() < b->GetInstanceID();
    });
    return out;
}

}  // namespace plat
