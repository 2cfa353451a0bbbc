// The grid picker: the corner cells of the default 8 x 4 grid, a drag to another cell with its signs, and the
// log line of the pick, through the real pointer path onto its collider.
#include "WidgetFixture.hpp"

#include "platform/input/Input.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Physics.hpp"
#include "ui/widgets/CheckerMovePicker.hpp"

using namespace ore;
using namespace ore::test;

namespace {

class CheckerMovePickerTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        plat::Physics::ResetForTests();
        plat::Input::InstallFrameHooks();
        plat::Input::Current().Reset();
        // The main camera looks straight down onto a board centred at the origin.
        mainCamera_->transform()->SetPosition({0, 10, 0});
        mainCamera_->transform()->SetEulerAngles({90, 0, 0});
        board_ = plat::GameObject::Create("Board");
        board_->SetActive(false);
        board_->AddComponent<plat::BoxCollider>()->SetSize({8, 0.1f, 4});
        src_ = plat::GameObject::Create("Src", board_)->transform();
        des_ = plat::GameObject::Create("Des", board_)->transform();
        line_ = plat::GameObject::Create("Line", board_)->transform();
        picker_ = board_->AddComponent<CheckerMovePicker>();
        picker_->srcSign = src_;
        picker_->desSign = des_;
        picker_->lineSign = line_;
        board_->SetActive(true);
    }
    void TearDown() override {
        plat::Physics::ResetForTests();
        plat::Input::Current().Reset();
        WidgetTest::TearDown();
    }
    // The screen point over a local point of the board.
    glm::vec2 Over(float x, float z) const {
        return glm::vec2(mainCamera_->WorldToScreenPoint(board_->transform()->TransformPoint({x, 0, z})));
    }
    void Pointer(plat::PlatformEvent::Kind kind, glm::vec2 p) {
        plat::PlatformEvent e;
        e.kind = kind;
        e.x = p.x;
        e.y = p.y;
        engine_.InjectEvent(e);
    }

    plat::GameObject* board_ = nullptr;
    plat::Transform *src_ = nullptr, *des_ = nullptr, *line_ = nullptr;
    CheckerMovePicker* picker_ = nullptr;
};

TEST_F(CheckerMovePickerTest, CornersAreTheFirstAndLastIndex) {
    EXPECT_FALSE(src_->gameObject()->activeSelf());
    EXPECT_FALSE(des_->gameObject()->activeSelf());
    EXPECT_FALSE(line_->gameObject()->activeSelf());
    struct Case {
        float x, z;
        int index;
    } cases[] = {{-3.9f, 1.9f, 0}, {3.9f, -1.9f, 31}, {-3.9f, -1.9f, 24}, {3.9f, 1.9f, 7},
                 {0.5f, 0.5f, 12}, {-9, 9, 0},        {9, -9, 31}};  // outside the board: clamped onto it
    for (const Case& c : cases) {
        picker_->OnPress(Over(c.x, c.z));
        EXPECT_EQ(picker_->srcIndex, c.index) << c.x << ", " << c.z;
        EXPECT_TRUE(src_->gameObject()->activeSelf());
        EXPECT_FALSE(des_->gameObject()->activeSelf());  // the destination is the source for now
        picker_->OnRelease();
    }
    EXPECT_NEAR(src_->localPosition().x, 3.5f, 1e-4);  // the centre of the last cell
    EXPECT_NEAR(src_->localPosition().z, -1.5f, 1e-4);
}

TEST_F(CheckerMovePickerTest, PressDragAndReleaseThroughThePointerLogTheMove) {
    plat::LogCapture log;
    Pointer(plat::PlatformEvent::Kind::PointerMove, Over(-3.5f, 1.5f));
    Pointer(plat::PlatformEvent::Kind::PointerDown, Over(-3.5f, 1.5f));
    engine_.Step();
    EXPECT_EQ(picker_->srcIndex, 0);
    Pointer(plat::PlatformEvent::Kind::PointerMove, Over(-1.5f, 0.5f));
    engine_.Step();
    EXPECT_EQ(picker_->desIndex, 10);  // column 2, row 1
    EXPECT_TRUE(des_->gameObject()->activeSelf());
    EXPECT_TRUE(line_->gameObject()->activeSelf());
    EXPECT_NEAR(line_->localScale().z, std::sqrt(2.0f * 2 + 1), 1e-4);
    EXPECT_NEAR(des_->localPosition().x, -1.5f, 1e-4);
    Pointer(plat::PlatformEvent::Kind::PointerUp, Over(-1.5f, 0.5f));
    engine_.Step();
    EXPECT_TRUE(log.Contains(plat::LogLevel::Info, "[Checker Move Picker] 0 --> 10"));
    EXPECT_FALSE(src_->gameObject()->activeSelf());
    EXPECT_FALSE(des_->gameObject()->activeSelf());
    EXPECT_FALSE(line_->gameObject()->activeSelf());

    // A press and release without a drag names the same cell on both sides; a press off the board does
    // nothing.
    Pointer(plat::PlatformEvent::Kind::PointerDown, Over(3.5f, -1.5f));
    engine_.Step();
    Pointer(plat::PlatformEvent::Kind::PointerUp, Over(3.5f, -1.5f));
    engine_.Step();
    EXPECT_TRUE(log.Contains(plat::LogLevel::Info, "[Checker Move Picker] 31 --> 31"));
    Pointer(plat::PlatformEvent::Kind::PointerDown, Over(20, 20));
    engine_.Step();
    EXPECT_FALSE(src_->gameObject()->activeSelf());
}

}  // namespace
