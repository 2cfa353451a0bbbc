#pragma once
// Canvas: the root of a tree of UI objects (RectTransforms) and the unit of UI drawing and raycasting.
//
// Spaces. A screen-space canvas (overlay, or with a camera) lays its tree out in screen pixels: its own rect
// covers the screen, sized screen / scaleFactor and scaled by scaleFactor, so the UI's world space is screen
// pixels (origin bottom-left) whatever the scaler says. A screen-space canvas with a camera is laid out and
// drawn the same way; its camera is the event camera callers use to convert world points for it. A
// world-space canvas keeps its own RectTransform (world units) and is drawn and hit through its camera
// (worldCamera, else Camera::main()).
//
// Order. Root canvases draw world-space first, then screen-space with a camera, then overlays; within a group
// by sortingOrder, then creation order. Inside a canvas objects draw parents before children, siblings by
// index. A canvas below another canvas is part of the enclosing root canvas.
//
// UpdateLayout() applies the screen and the scaler: when the canvas wakes, in its Update, and before every
// raycast and draw, so rectangles read by screen code are those of the current screen.
#include "platform/scene/Component.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/ui/Camera.hpp"

#include <vector>

namespace plat {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    Ref<Camera> worldCamera;
    float planeDistance = 100;

    static void DescribeFields(FieldList<Canvas>& f) {
        f.Field("renderMode", &Canvas::renderMode)
            .Field("sortingOrder", &Canvas::sortingOrder)
            .Field("worldCamera", &Canvas::worldCamera)
            .Field("planeDistance", &Canvas::planeDistance);
    }

    bool isRootCanvas() const;
    // The outermost enabled canvas this one belongs to (itself when it is a root).
    Canvas* rootCanvas() const;
    // Pixels per canvas unit: the scaler's factor on a screen-space root, 1 otherwise.
    float scaleFactor() const;
    // The camera used to map screen points for this canvas: nullptr for an overlay.
    Camera* eventCamera() const;

    // Sizes a screen-space root canvas to the screen under its scaler.
    void UpdateLayout();
    // UI world space <-> screen pixels for this canvas (identity for screen-space canvases).
    glm::vec2 WorldToScreen(const glm::vec3& world) const;
    // The point of the canvas plane under the screen point; false when the plane is not hit.
    bool ScreenToWorld(glm::vec2 screen, glm::vec3& world) const;

    // Enabled root canvases on active objects, back to front.
    static std::vector<Canvas*> RootCanvasesInDrawOrder();

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace plat
