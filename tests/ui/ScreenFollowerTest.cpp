// Screen followers: a UI element tracks a world object after all updates of each frame, under an overlay and
// under a screen-space canvas with a camera, and keeps its last place when the object dies.
#include "WidgetFixture.hpp"

#include "ui/widgets/CameraUtil.hpp"
#include "ui/widgets/UIFollow3DTarget.hpp"

using namespace ore;
using namespace ore::test;

namespace {

class ScreenFollowerTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        target_ = plat::GameObject::Create("Miner");
        target_->transform()->SetPosition({1, 0, 2});
        plat::GameObject* label = plat::GameObject::CreateUI("Label", canvas_->gameObject());
        follower_ = label->AddComponent<UIFollow3DTarget>();
        follower_->followTarget = target_->transform();
    }
    plat::GameObject* target_ = nullptr;
    UIFollow3DTarget* follower_ = nullptr;
};

TEST_F(ScreenFollowerTest, TracksTheWorldTargetEveryFrameOverAnOverlay) {
    plat::RectTransform* moved = follower_->gameObject()->rectTransform();
    EXPECT_EQ(follower_->moveTarget.Get(), moved);  // its own rect by default
    for (glm::vec3 p : {glm::vec3(1, 0, 2), glm::vec3(-2, 0, 5), glm::vec3(3, 1, 0)}) {
        target_->transform()->SetPosition(p);
        engine_.Step();
        const glm::vec2 screen = CameraUtil::WorldToScreenPoint(p);
        EXPECT_NEAR(moved->position().x, screen.x, 1e-3);
        EXPECT_NEAR(moved->position().y, screen.y, 1e-3);
    }
}

TEST_F(ScreenFollowerTest, UnderAScreenSpaceCameraCanvasSitsAtTheCanvasPoint) {
    canvas_->renderMode = plat::RenderMode::ScreenSpaceCamera;
    canvas_->worldCamera = mainCamera_;
    target_->transform()->SetPosition({-1, 0, 4});
    engine_.Step();
    const glm::vec2 local = CameraUtil::WorldToRectPoint({-1, 0, 4});
    const glm::vec3 placed = follower_->gameObject()->transform()->localPosition();
    EXPECT_NEAR(placed.x, local.x, 1e-3);
    EXPECT_NEAR(placed.y, local.y, 1e-3);
    EXPECT_EQ(placed.z, 0);
}

TEST_F(ScreenFollowerTest, KeepsItsLastPlaceWhenTheTargetDiesOrIsItself) {
    engine_.Step();
    const glm::vec3 last = follower_->gameObject()->transform()->position();
    plat::Object::Destroy(target_);
    engine_.StepFrames(3);
    EXPECT_EQ(follower_->gameObject()->transform()->position(), last);

    follower_->followTarget = follower_->gameObject()->transform();
    engine_.Step();
    EXPECT_EQ(follower_->gameObject()->transform()->position(), last);

    // The static forms do nothing without a mover.
    UIFollow3DTarget::FollowTarget(nullptr, mainCamera_->transform());
    UIFollow3DTarget::FollowTargetPosition(nullptr, {0, 0, 0});
}

}  // namespace
