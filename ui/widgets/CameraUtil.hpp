#pragma once
// CameraUtil: the one place the interface reaches the cameras and canvases the launcher found at start-up,
// and the conversions of points between the world, the screen and the UI.
//
// The properties read Environment (and the scene, for the main camera) each time, so they follow whatever the
// launcher stored; before it has run they give nullptr.
//
// Spaces. A world point is seen through a world camera (the main camera, or one passed in). A screen point is
// in pixels from the bottom-left, with z the distance in front of the camera where one is meant. A UI point
// is a point of the UI's world space, which is the UI canvas's: screen pixels for a screen-space canvas (with
// or without a camera; z is the depth), the UI camera's world for a world-space canvas. Conversions between
// world and UI go through the screen place both show at, at the depth of a reference point.
//
// The overlay operations need `overlayCamera`, which nothing in the game assigns; a conversion whose camera
// or canvas is missing raises std::logic_error naming it (callers convert after start-up). Main thread.
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentRegistry.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Camera.hpp"
#include "platform/ui/Canvas.hpp"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace ore {

class CameraUtil : public plat::Component {
public:
    // Editor-set; nothing reads them.
    plat::Ref<plat::Camera> overlayCameraSetting;
    plat::Ref<plat::Camera> uiCameraSetting;
    static plat::Ref<plat::Camera> overlayCamera;

    static void DescribeFields(plat::FieldList<CameraUtil>& f) {
        f.Field("overlayCameraSetting", &CameraUtil::overlayCameraSetting)
            .Field("uiCameraSetting", &CameraUtil::uiCameraSetting);
    }

    // The first enabled camera on an active object tagged "MainCamera".
    static plat::Camera* mainCamera();
    // The camera on the first child of the main camera's object (nullptr when there is none).
    static plat::Camera* camera3D();
    static plat::Camera* uiCamera();
    static plat::Canvas* canvas();
    // Root of the widgets anchored in the world.
    static plat::Canvas* canvas3D();
    // Root of the overlay widgets.
    static plat::Canvas* canvasDefault();

    // The UI point that shows at the screen place of `world` seen by `camera`, at the depth of `reference`.
    static glm::vec3 WorldToUIPointAdvanced(const plat::Camera* camera, const glm::vec3& world,
                                            const glm::vec3& reference);
    static glm::vec3 WorldToUIPoint(const glm::vec3& world);
    static glm::vec3 OverlayToUIPoint(const glm::vec3& world);

    static glm::vec2 WorldToScreenPointAdvanced(const plat::Camera* camera, const glm::vec3& world);
    static glm::vec2 WorldToScreenPoint(const glm::vec3& world);
    // (x, y, 0).
    static glm::vec3 OverlayToScreenPoint(const glm::vec3& world);

    // The local point of the UI canvas's rectangle (relative to its pivot) under the screen point.
    static glm::vec2 ScreenToRectPoint(glm::vec2 screen);
    static glm::vec2 WorldToRectPoint(const glm::vec3& world);

    // The UI point at the screen place (screen.x, screen.y) and the depth of `canvasPoint`.
    static glm::vec3 ScreenToUIPointAdvanced(const glm::vec3& screen, const glm::vec3& canvasPoint);
    static glm::vec3 ScreenToUIPoint(const glm::vec3& screen);
    static glm::vec3 Screen2DToUIPoint(glm::vec2 screen);

    // The world point `camera` sees at the screen place of the UI point, at that camera's depth of
    // `reference`.
    static glm::vec3 UIToWorldPointAdvanced(const plat::Camera* camera, const glm::vec3& ui,
                                            const glm::vec3& reference);
    static glm::vec3 UIToWorldPoint(const glm::vec3& ui, const glm::vec3& reference);
    static glm::vec3 UIToOverlayPoint(const glm::vec3& ui, const glm::vec3& reference);

    // Switch `overlayCamera` on or off; nothing happens without one.
    static void EnableOverlayCamera();
    static void DisableOverlayCamera();

    // The screen place (x, y) and depth (z) of a UI point, and back.
    static glm::vec3 UIToScreen(const glm::vec3& ui);
    static glm::vec3 ScreenToUI(const glm::vec3& screen);
};

}  // namespace ore
