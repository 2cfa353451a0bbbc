/*
 * Exercises the child removal helper and the conversions from screen and world points to a canvas
 * rectangle, on a headless 1080x1920 engine. Removal is checked in two stages, since children are
 * marked at once but leave the list when the frame ends. The conversion tests place a rectangle
 * and cameras at simple positions, so the expected local coordinates can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/core/MathExtensions.hpp"
#include "framework/core/TransformExtensions.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"

namespace {

using ore::MathExtensions;
using ore::TransformExtensions;

// Members are built before the constructor body and destroyed after the destructor body, so
// terminal logging is off for the test itself but not for the engine's own creation and
// destruction.
class SceneHelpers : public ::testing::Test {
protected:
    SceneHelpers() { plat::Log::SetTerminalEnabled(false); }
    ~SceneHelpers() override { plat::Log::SetTerminalEnabled(true); }
    plat::Engine engine_{std::make_unique<plat::HeadlessHost>(1080, 1920)};
};

TEST_F(SceneHelpers, DestroyAllChildrenKeepsInactiveOnesUnlessAsked) {
    auto* parent = plat::GameObject::Create("List");
    for (const char* name : {"A", "B", "C", "D"}) plat::GameObject::Create(name, parent);
    parent->transform()->Find("B")->gameObject()->SetActive(false);
    // With false, the inactive child B is spared and the three active ones are marked.
    TransformExtensions::DestroyAllChildren(parent->transform(), false);
    EXPECT_EQ(parent->transform()->childCount(), 1);  // marked at once: look-ups skip them
    EXPECT_EQ(parent->transform()->GetChild(0)->gameObject()->name(), "B");
    EXPECT_EQ(parent->children().size(), 4u);  // removed only at the end of the frame
    engine_.StepFrames(1);
    EXPECT_EQ(parent->children().size(), 1u);

    // Only B is left, and it is still inactive, so this call shows that true includes inactive
    // children.
    TransformExtensions::DestroyAllChildren(parent->transform(), true);
    engine_.StepFrames(1);
    EXPECT_EQ(parent->children().size(), 0u);
}

TEST_F(SceneHelpers, DestroyAllChildrenOfNoParentWarns) {
    plat::LogCapture log;
    TransformExtensions::DestroyAllChildren(nullptr, true);
    EXPECT_TRUE(log.Contains(plat::LogLevel::Warning, "父节点为空，无法销毁子节点"));
}

void ExpectNear(const glm::vec3& got, const glm::vec3& want, float eps = 1e-2f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.z, want.z, eps);
}

TEST_F(SceneHelpers, ScreenPointIntoAnOverlayCanvasRectangle) {
    auto* canvas = plat::GameObject::CreateUI("UICanvas");
    plat::RectTransform* rect = canvas->rectTransform();
    // The rectangle sits at the screen centre, so (640, 1010) lies (100, 50) away from it. The
    // input depth of 7 does not reach the result.
    rect->SetPosition(glm::vec3(540, 960, 0));
    ExpectNear(MathExtensions::ToCanvasPos({640, 1010, 7}, nullptr, *rect), {100, 50, 0});
    // The result is in the rectangle's own units, so doubling its scale halves the offset to (50,
    // 25).
    rect->SetLocalScale(glm::vec3(2, 2, 1));
    ExpectNear(MathExtensions::ToCanvasPos({640, 1010, 0}, nullptr, *rect), {50, 25, 0});
}

TEST_F(SceneHelpers, WorldPointThroughTwoCameras) {
    plat::CameraSetup main;
    main.position = {0, 0, -10};
    plat::CameraSetup ui;
    ui.orthographic = true;
    // The orthographic size is half the view height: 2 * 960 units cover the 1920 pixels.
    ui.orthographicSize = 960;  // one UI unit per pixel
    ui.position = {0, 0, -100};
    auto* canvas = plat::GameObject::CreateUI("Fly");
    canvas->rectTransform()->SetPosition(glm::vec3(0, 0, 0));

    ExpectNear(MathExtensions::ToCanvasPosFromWorld({0, 0, 0}, main, ui, *canvas->rectTransform()),
               {0, 0, 0});
    // One unit right at ten units' distance with a 60 degree vertical view: 960 / (10 tan 30) pixels.
    const float px = 960.0f / (10.0f * std::tan(glm::radians(30.0f)));
    ExpectNear(MathExtensions::ToCanvasPosFromWorld({1, 0, 0}, main, ui, *canvas->rectTransform()),
               {px, 0, 0}, 0.5f);

    // A rectangle behind the UI camera is never hit: the zero point carries through without a fault.
    canvas->rectTransform()->SetPosition(glm::vec3(0, 0, -500));
    const glm::vec3 missed =
        MathExtensions::ToCanvasPosFromWorld({1, 0, 0}, main, ui, *canvas->rectTransform());
    EXPECT_EQ(missed.z, 0.0f);
}

}  // namespace
