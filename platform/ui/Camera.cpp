/*
 * Finds the main camera and converts points between world, screen and viewport. Each conversion
 * builds a fresh Setup() from the current transform and fields and reads the current screen size,
 * so changes count at once.
 */
#include "platform/ui/Camera.hpp"

#include "platform/ui/Screen.hpp"

namespace plat {

namespace {
glm::vec2 ScreenSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}
}  // namespace

Camera* Camera::main() {
    for (GameObject* g : GameObject::FindGameObjectsWithTag("MainCamera")) {
        // A tagged object without an enabled camera is passed over, so the result can be null.
        if (Camera* c = g->GetComponent<Camera>(); c && c->enabled()) return c;
    }
    return nullptr;
}

CameraSetup Camera::Setup() const {
    CameraSetup s;
    s.position = transform()->position();
    s.rotation = transform()->rotation();
    s.orthographic = orthographic;
    s.orthographicSize = orthographicSize;
    s.fieldOfView = fieldOfView;
    s.nearClip = nearClipPlane;
    s.farClip = farClipPlane;
    return s;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return plat::WorldToScreen(Setup(), world, ScreenSize());
}
glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec2 size = ScreenSize();
    const glm::vec3 p = WorldToScreenPoint(world);
    // On a screen of 800 by 600, (400, 150) becomes (0.5, 0.25); z is passed on undivided.
    return {p.x / size.x, p.y / size.y, p.z};
}
glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return plat::ScreenToWorld(Setup(), screen, ScreenSize());
}
Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    return plat::ScreenPointToRay(Setup(), screen, ScreenSize());
}

}  // namespace plat
