// The UI inside the frame loop: pointer events injected into the engine reach buttons in the event phase of
// the frame; a world-space canvas is hit through its camera.
#include "UiFixture.hpp"

#include "platform/ui/Button.hpp"
#include "platform/ui/Camera.hpp"
#include "platform/ui/UIRaycast.hpp"

using namespace plat;
using namespace plat::test;

namespace {
using FrameLoopTest = UiTest;

PlatformEvent At(PlatformEvent::Kind kind, float x, float y) {
    PlatformEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    return e;
}
}  // namespace

TEST_F(FrameLoopTest, InjectedPointerEventsClickButtonsDuringTheFrame) {
    Image* face = Box("Btn", canvas_->gameObject(), 100, 100, 100, 50);
    auto* button = face->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    engine_.InjectEvent(At(PlatformEvent::Kind::PointerDown, 150, 120));
    engine_.Step();
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Pressed);
    engine_.InjectEvent(At(PlatformEvent::Kind::PointerUp, 150, 120));
    engine_.Step();
    EXPECT_EQ(clicks, 1);
    // Down and up in one frame still click once.
    engine_.InjectEvent(At(PlatformEvent::Kind::PointerDown, 150, 120));
    engine_.InjectEvent(At(PlatformEvent::Kind::PointerUp, 150, 120));
    engine_.Step();
    EXPECT_EQ(clicks, 2);
    // Disabling the canvas takes its graphics out of the raycast.
    canvas_->SetEnabled(false);
    EXPECT_TRUE(UIRaycastAll({150, 120}).empty());
}

TEST_F(FrameLoopTest, AWorldSpaceCanvasIsHitThroughItsCamera) {
    // An orthographic camera at the origin looking along +z, 5 units half-height: 300 px for 10 units.
    GameObject* camObject = GameObject::Create("MainCamera");
    camObject->SetTag("MainCamera");
    auto* cam = camObject->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 5;

    Canvas* world = MakeCanvas("WorldCanvas", 0);
    world->renderMode = RenderMode::WorldSpace;
    RectTransform* wrt = world->gameObject()->rectTransform();
    wrt->SetSizeDelta({2, 2});
    wrt->SetPosition({0, 0, 10});
    Image* badge = Box("Badge", world->gameObject(), 0, 0, 1, 1);  // the canvas's lower-left unit square
    badge->rectTransform()->SetAnchorMin({0, 0});
    badge->rectTransform()->SetAnchorMax({0, 0});

    const RectF r = badge->ScreenRect();
    EXPECT_NEAR(r.w, 30, 0.5f);
    EXPECT_NEAR(r.h, 30, 0.5f);
    const glm::vec2 centre(r.x + r.w / 2, r.y + r.h / 2);
    auto hits = UIRaycastAll(centre);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject.Get(), badge->gameObject());
    glm::vec3 onPlane;
    ASSERT_TRUE(world->ScreenToWorld(centre, onPlane));
    EXPECT_NEAR(onPlane.z, 10, 1e-3f);
}
