/*
 * Looks up the cameras and canvases and converts points between world, screen and UI space. The
 * shorter conversions delegate to the Advanced ones, filling in a camera and the UI canvas's
 * position as depth reference. Those in turn meet in UIToScreen and ScreenToUI, the two places
 * where the canvas's render mode decides whether a UI point already is a screen point. The one
 * state held here is the static overlayCamera.
 */
#include "ui/widgets/CameraUtil.hpp"

#include "framework/startup/Environment.hpp"
#include "platform/ui/Screen.hpp"

#include <stdexcept>

namespace ore {

plat::Ref<plat::Camera> CameraUtil::overlayCamera;

namespace {

// Turns a missing camera into an exception that names it, so callers can use the result as a
// reference without their own null test.
const plat::Camera& Need(const plat::Camera* camera, const char* what) {
    if (!camera) throw std::logic_error(std::string("CameraUtil: no ") + what);
    return *camera;
}

const plat::Canvas& NeedCanvas() {
    const plat::Canvas* c = CameraUtil::canvas();
    if (!c) throw std::logic_error("CameraUtil: no UI canvas");
    return *c;
}

// The UI's world space is screen pixels unless the UI canvas is placed in the world.
bool UIIsScreenSpace() {
    const plat::Canvas* c = CameraUtil::canvas();
    return !c || c->renderMode != plat::RenderMode::WorldSpace;
}

}  // namespace

plat::Camera* CameraUtil::mainCamera() {
    return plat::Camera::main();
}

// Null passes through at each step: no main camera, no first child, or no camera on that child.
// Further children are not searched, so the order under the main camera matters.
plat::Camera* CameraUtil::camera3D() {
    plat::Camera* main = mainCamera();
    if (!main) return nullptr;
    plat::Transform* child = main->transform()->GetChild(0);
    return child ? child->gameObject()->GetComponent<plat::Camera>() : nullptr;
}

plat::Camera* CameraUtil::uiCamera() {
    return Environment::UICamera();
}
plat::Canvas* CameraUtil::canvas() {
    return Environment::UICanvas();
}
plat::Canvas* CameraUtil::canvas3D() {
    return Environment::WorldCanvas();
}
plat::Canvas* CameraUtil::canvasDefault() {
    return Environment::DefaultCanvas();
}

glm::vec3 CameraUtil::UIToScreen(const glm::vec3& ui) {
    if (UIIsScreenSpace()) return ui;
    return Need(uiCamera(), "UI camera").WorldToScreenPoint(ui);
}

glm::vec3 CameraUtil::ScreenToUI(const glm::vec3& screen) {
    if (UIIsScreenSpace()) return screen;
    return Need(uiCamera(), "UI camera").ScreenToWorldPoint(screen);
}

glm::vec3 CameraUtil::WorldToUIPointAdvanced(const plat::Camera* camera, const glm::vec3& world,
                                             const glm::vec3& reference) {
    const glm::vec3 s = Need(camera, "camera").WorldToScreenPoint(world);
    // The world camera's depth s.z is dropped because it measures distance from a different
    // camera. With a screen-space canvas, a world point seen at (400, 300, 12) and a reference of
    // depth 0 give (400, 300, 0).
    return ScreenToUI({s.x, s.y, UIToScreen(reference).z});
}

glm::vec3 CameraUtil::WorldToUIPoint(const glm::vec3& world) {
    return WorldToUIPointAdvanced(mainCamera(), world, NeedCanvas().transform()->position());
}

glm::vec3 CameraUtil::OverlayToUIPoint(const glm::vec3& world) {
    return WorldToUIPointAdvanced(overlayCamera.Get(), world, NeedCanvas().transform()->position());
}

glm::vec2 CameraUtil::WorldToScreenPointAdvanced(const plat::Camera* camera, const glm::vec3& world) {
    return glm::vec2(Need(camera, "camera").WorldToScreenPoint(world));
}

glm::vec2 CameraUtil::WorldToScreenPoint(const glm::vec3& world) {
    return WorldToScreenPointAdvanced(mainCamera(), world);
}

glm::vec3 CameraUtil::OverlayToScreenPoint(const glm::vec3& world) {
    return {WorldToScreenPointAdvanced(overlayCamera.Get(), world), 0};
}

glm::vec2 CameraUtil::ScreenToRectPoint(glm::vec2 screen) {
    const plat::Canvas& c = NeedCanvas();
    glm::vec3 world(0);
    // A failed projection yields (0, 0), which a caller cannot tell from a real hit on the
    // canvas's pivot.
    if (!c.ScreenToWorld(screen, world)) return {0, 0};
    return glm::vec2(c.transform()->InverseTransformPoint(world));
}

glm::vec2 CameraUtil::WorldToRectPoint(const glm::vec3& world) {
    return ScreenToRectPoint(WorldToScreenPoint(world));
}

glm::vec3 CameraUtil::ScreenToUIPointAdvanced(const glm::vec3& screen, const glm::vec3& canvasPoint) {
    return ScreenToUI({screen.x, screen.y, UIToScreen(canvasPoint).z});
}

glm::vec3 CameraUtil::ScreenToUIPoint(const glm::vec3& screen) {
    return ScreenToUIPointAdvanced(screen, NeedCanvas().transform()->position());
}

glm::vec3 CameraUtil::Screen2DToUIPoint(glm::vec2 screen) {
    // The 0 is a filler: the depth comes from the canvas position and the z passed here is
    // ignored.
    return ScreenToUIPoint({screen, 0});
}

glm::vec3 CameraUtil::UIToWorldPointAdvanced(const plat::Camera* camera, const glm::vec3& ui,
                                             const glm::vec3& reference) {
    const plat::Camera& cam = Need(camera, "camera");
    const glm::vec3 s = UIToScreen(ui);
    // ScreenToWorldPoint needs a depth measured from this same camera, so the reference is
    // projected through it and the UI point's own z is unused. A reference 12 units in front puts
    // the result 12 units deep under the UI point's pixel.
    return cam.ScreenToWorldPoint({s.x, s.y, cam.WorldToScreenPoint(reference).z});
}

glm::vec3 CameraUtil::UIToWorldPoint(const glm::vec3& ui, const glm::vec3& reference) {
    return UIToWorldPointAdvanced(mainCamera(), ui, reference);
}

glm::vec3 CameraUtil::UIToOverlayPoint(const glm::vec3& ui, const glm::vec3& reference) {
    return UIToWorldPointAdvanced(overlayCamera.Get(), ui, reference);
}

void CameraUtil::EnableOverlayCamera() {
    if (plat::Camera* c = overlayCamera.Get()) c->SetEnabled(true);
}

void CameraUtil::DisableOverlayCamera() {
    if (plat::Camera* c = overlayCamera.Get()) c->SetEnabled(false);
}

}  // namespace ore
