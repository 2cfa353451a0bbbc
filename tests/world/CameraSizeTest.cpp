// The camera's orthographic size follows the screen's shape: the reference portrait screen shows 10.6 units
// of height, taller and wider screens keep the mine's width.
#include <gtest/gtest.h>

#include "platform/ui/Camera.hpp"
#include "platform/ui/Screen.hpp"
#include "tests/world/WorldFixture.hpp"
#include "world/CameraOrthographicSize.hpp"

using namespace ore;

namespace {

class CameraSizeTest : public ore::test::WorldTest {};

TEST_F(CameraSizeTest, SizeForPortraitAndLandscapeScreens) {
    struct Case {
        int w, h;
        float size;
    };
    const Case cases[] = {
        {1080, 1920, 10.6f},       // the reference
        {1080, 2400, 13.25f},      // a tall phone (aspect 0.45)
        {720, 1280, 10.6f},        // the reference shape at another resolution
        {1440, 1920, 7.95f},       // a tablet (3:4)
        {1920, 1080, 3.3539062f},  // landscape
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(CameraOrthographicSize::SizeFor(c.w, c.h), c.size, 1e-5f) << c.w << "x" << c.h;
    }
}

TEST_F(CameraSizeTest, TheComponentFitsTheMainCameraOnceWhenCreated) {
    plat::Screen::SetSizeOverride(glm::ivec2(1080, 2400));
    plat::GameObject* cam = plat::GameObject::Create("Main Camera");
    auto* camera = cam->AddComponent<plat::Camera>();
    camera->orthographic = true;
    Environment::SetMainCamera(camera);
    cam->AddComponent<CameraOrthographicSize>();
    EXPECT_FLOAT_EQ(camera->orthographicSize, 13.25f);
    plat::Screen::SetSizeOverride(glm::ivec2(1920, 1080));
    engine->Step();
    EXPECT_FLOAT_EQ(camera->orthographicSize, 13.25f);  // once, not every frame
    plat::Screen::SetSizeOverride(std::nullopt);
}

}  // namespace
