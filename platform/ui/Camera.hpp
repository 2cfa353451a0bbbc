#pragma once
// Camera: a component that makes its object a viewpoint. Its placement is the object's transform; the
// projection is its own. Setup() gives the camera maths of platform/render for conversions and drawing.
// main() is the first enabled camera on an active object tagged "MainCamera".
// A camera with a target texture (a render target of the installed renderer, set in code) draws the world
// into that texture, cleared to its background colour, instead of onto the screen (WorldDraw.hpp).
#include "platform/render/CameraSetup.hpp"
#include "platform/render/Color.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/scene/Component.hpp"

namespace plat {

class Camera : public Component {
public:
    bool orthographic = false;
    float orthographicSize = 5;
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    int depth = 0;
    Color backgroundColor{0.11f, 0.08f, 0.13f, 1};
    TextureId targetTexture = 0;

    static void DescribeFields(FieldList<Camera>& f) {
        f.Field("orthographic", &Camera::orthographic)
            .Field("orthographicSize", &Camera::orthographicSize)
            .Field("fieldOfView", &Camera::fieldOfView)
            .Field("nearClipPlane", &Camera::nearClipPlane)
            .Field("farClipPlane", &Camera::farClipPlane)
            .Field("depth", &Camera::depth)
            .Field("backgroundColor", &Camera::backgroundColor);
    }

    static Camera* main();

    CameraSetup Setup() const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The screen point divided by the screen size: (0, 0) bottom-left to (1, 1) top-right; z as for screen
    // points.
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    Ray ScreenPointToRay(glm::vec2 screen) const;
};

}  // namespace plat
