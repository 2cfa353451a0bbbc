// Camera utilities: the stored cameras and canvases, and conversions between world, screen and UI points that
// round-trip through a screen-space UI canvas (the launcher's) and through a world-space UI canvas seen by
// its own UI camera.
#include "WidgetFixture.hpp"

#include "ui/widgets/CameraUtil.hpp"

#include <stdexcept>
#include <vector>

using namespace ore;
using namespace ore::test;

namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

const std::vector<glm::vec3> kWorldPoints = {{0, 0, 0}, {2, 0, 3}, {-3, 0.5f, 6}, {1, 2, -1}, {4, -1, 10}};

std::string Name(const glm::vec3& p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}

class CameraUtilTest : public WidgetTest {};

TEST_F(CameraUtilTest, PropertiesReadWhatTheLauncherStored) {
    EXPECT_EQ(CameraUtil::mainCamera(), mainCamera_);
    EXPECT_EQ(CameraUtil::uiCamera(), mainCamera_);
    EXPECT_EQ(CameraUtil::canvas(), canvas_);
    EXPECT_EQ(CameraUtil::canvas3D(), nullptr);
    EXPECT_EQ(CameraUtil::canvasDefault(), nullptr);
    EXPECT_EQ(CameraUtil::camera3D(), nullptr);  // the main camera has no child yet

    plat::GameObject* world = plat::GameObject::CreateUI("WorldCanvas");
    auto* c3d = world->AddComponent<plat::Canvas>();
    c3d->renderMode = plat::RenderMode::WorldSpace;
    plat::GameObject* overlay = plat::GameObject::CreateUI("DefaultCanvas");
    auto* cDefault = overlay->AddComponent<plat::Canvas>();
    Environment::SetWorldCanvas(c3d);
    Environment::SetDefaultCanvas(cDefault);
    EXPECT_EQ(CameraUtil::canvas3D(), c3d);
    EXPECT_EQ(CameraUtil::canvasDefault(), cDefault);

    plat::GameObject* child = plat::GameObject::Create("3D Camera", mainCamera_->gameObject());
    auto* cam3d = child->AddComponent<plat::Camera>();
    EXPECT_EQ(CameraUtil::camera3D(), cam3d);

    // Nothing is cached: a camera that stops being the main camera is no longer given.
    mainCamera_->gameObject()->SetTag("Untagged");
    EXPECT_EQ(CameraUtil::mainCamera(), nullptr);
    EXPECT_EQ(CameraUtil::camera3D(), nullptr);
    Environment::ResetForTests();
    EXPECT_EQ(CameraUtil::uiCamera(), nullptr);
    EXPECT_EQ(CameraUtil::canvas(), nullptr);
}

TEST_F(CameraUtilTest, ScreenSpaceCanvasRoundTrips) {
    for (const glm::vec3& w : kWorldPoints) {
        const std::string what = Name(w);
        const glm::vec3 ui = CameraUtil::WorldToUIPoint(w);
        const glm::vec2 screen = CameraUtil::WorldToScreenPoint(w);
        // The UI of a screen-space canvas is screen pixels, at the canvas's depth.
        ExpectNear(ui, glm::vec3(screen, canvas_->transform()->position().z), 1e-3f, what);
        ExpectNear(CameraUtil::UIToWorldPoint(ui, w), w, 1e-3f, what);
        // The canvas rect point under that screen point is where the UI point sits in the canvas.
        const glm::vec2 local = CameraUtil::WorldToRectPoint(w);
        ExpectNear(canvas_->transform()->TransformPoint({local, 0}), ui, 1e-3f, what);
        EXPECT_NEAR(local.x, screen.x - kScreenW / 2.0f, 1e-3) << what;
        EXPECT_NEAR(local.y, screen.y - kScreenH / 2.0f, 1e-3) << what;
    }
    for (glm::vec2 s : {glm::vec2(0, 0), glm::vec2(123, 45), glm::vec2(400, 300)}) {
        const glm::vec3 ui = CameraUtil::Screen2DToUIPoint(s);
        ExpectNear(CameraUtil::UIToScreen(ui), {s, 0}, 1e-4f, "screen");
        ExpectNear(CameraUtil::ScreenToUIPointAdvanced({s, 7}, {0, 0, 3}), {s, 3}, 1e-4f,
                   "depth of the reference");
        const glm::vec2 local = CameraUtil::ScreenToRectPoint(s);
        ExpectNear(canvas_->transform()->TransformPoint({local, 0}), ui, 1e-3f, "rect");
    }
}

TEST_F(CameraUtilTest, WorldSpaceCanvasWithItsOwnUICameraRoundTrips) {
    // A UI camera off to the side looking along +z at a world-space canvas 50 units in front of it.
    plat::GameObject* camObject = plat::GameObject::Create("UI Camera");
    camObject->transform()->SetPosition({500, 0, -50});
    auto* uiCam = camObject->AddComponent<plat::Camera>();
    uiCam->orthographic = true;
    uiCam->orthographicSize = 3;
    Environment::SetUICamera(uiCam);
    plat::GameObject* ui = plat::GameObject::CreateUI("WorldUICanvas");
    ui->transform()->SetPosition({500, 0, 0});
    ui->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    ui->rectTransform()->SetSizeDelta({800, 600});
    auto* worldCanvas = ui->AddComponent<plat::Canvas>();
    worldCanvas->renderMode = plat::RenderMode::WorldSpace;
    worldCanvas->worldCamera = uiCam;
    Environment::SetUICanvas(worldCanvas);

    for (const glm::vec3& w : kWorldPoints) {
        const std::string what = Name(w);
        const glm::vec3 uiPoint = CameraUtil::WorldToUIPoint(w);
        // On the canvas plane, where the UI camera shows it at the main camera's screen place of the world
        // point.
        EXPECT_NEAR(uiPoint.z, 0, 1e-3) << what;
        const glm::vec2 screen = CameraUtil::WorldToScreenPoint(w);
        const glm::vec3 seen = uiCam->WorldToScreenPoint(uiPoint);
        EXPECT_NEAR(seen.x, screen.x, 1e-2) << what;
        EXPECT_NEAR(seen.y, screen.y, 1e-2) << what;
        ExpectNear(CameraUtil::UIToWorldPoint(uiPoint, w), w, 1e-3f, what);
        const glm::vec2 local = CameraUtil::WorldToRectPoint(w);
        ExpectNear(ui->transform()->TransformPoint({local, 0}), uiPoint, 1e-3f, what);
    }
    const glm::vec3 s(100, 200, 0);
    ExpectNear(CameraUtil::UIToScreen(CameraUtil::ScreenToUIPoint(s)), {100, 200, 50}, 1e-3f, "screen");
}

TEST_F(CameraUtilTest, OverlayCameraIsNeededByTheOverlayOperations) {
    EXPECT_THROW(CameraUtil::OverlayToUIPoint({0, 0, 0}), std::logic_error);
    EXPECT_THROW(CameraUtil::OverlayToScreenPoint({0, 0, 0}), std::logic_error);
    EXPECT_THROW(CameraUtil::UIToOverlayPoint({0, 0, 0}, {0, 0, 0}), std::logic_error);
    EXPECT_NO_THROW(CameraUtil::EnableOverlayCamera());  // nothing to switch

    plat::GameObject* g = plat::GameObject::Create("Overlay Camera");
    g->transform()->SetPosition({0, 0, -10});
    auto* overlay = g->AddComponent<plat::Camera>();
    CameraUtil::overlayCamera = overlay;
    CameraUtil::DisableOverlayCamera();
    EXPECT_FALSE(overlay->enabled());
    CameraUtil::EnableOverlayCamera();
    EXPECT_TRUE(overlay->enabled());
    const glm::vec3 w(1, 2, 3);
    const glm::vec3 screen = CameraUtil::OverlayToScreenPoint(w);
    EXPECT_EQ(screen.z, 0);
    ExpectNear(CameraUtil::UIToOverlayPoint(CameraUtil::OverlayToUIPoint(w), w), w, 1e-3f, "overlay");
    CameraUtil::overlayCamera = nullptr;

    Environment::ResetForTests();
    EXPECT_THROW(CameraUtil::WorldToRectPoint({0, 0, 0}), std::logic_error);
}

}  // namespace
