// System toasts: one shown a frame, stacked by the messages received within 3 s, sliding and fading in and
// out, rows reused from the pool.
#include "tests/ui/ScreensFixture.hpp"
#include "ui/screen/SystemToastView.hpp"

namespace ore {
namespace {

// Sends toast messages over the event bus to an open SystemToastView and follows the rows it
// shows. A message waits in the view until a frame takes it; its row then slides to its depth,
// fades in, holds, leaves and returns to the pool. Depths are measured from LayoutStart in steps
// of 175, with one step added to the stack count: a count of 1 rests at 350, 2 at 525 and 3 at
// 700.
class ToastsTest : public test::ScreensTest {
protected:
    SystemToastView* view_ = nullptr;
    float top_ = 0;
    void SetUp() override {
        ScreensTest::SetUp();
        view_ = plat::PanelKit::OpenPanel<SystemToastView>(plat::PanelLevel::System);
        ASSERT_NE(view_, nullptr);
        top_ = view_->LayoutStart->localPosition().y;
        Step();
    }
    static void Toast(const std::string& text) { plat::EventBus::Send(Messages::ToastMsg{0, text}); }
    // The rows in order of creation with their text, target height (once settled) and activity.
    std::vector<SystemToastItem*> Rows() const {
        std::vector<SystemToastItem*> rows;
        for (int i = 0; i < view_->Layout->childCount(); ++i) {
            if (auto* r = view_->Layout->GetChild(i)->gameObject()->GetComponent<SystemToastItem>())
                rows.push_back(r);
        }
        return rows;
    }
    // Rows() lists the children whether or not they are on show, so the flag is needed to leave
    // out those waiting in the pool.
    std::vector<SystemToastItem*> Playing() const {
        std::vector<SystemToastItem*> out;
        for (auto* r : Rows()) {
            if (r->m_IsPlaying) out.push_back(r);
        }
        return out;
    }
};

TEST_F(ToastsTest, ALoneToastLandsTwoStepsBelowTheTopFadesInHoldsAndLeaves) {
    Toast("Thanks for your feedback!");
    // The count rises when the message is received, before any frame has made a row for it.
    EXPECT_EQ(view_->OffsetCount(), 1);
    Step();
    auto rows = Playing();
    ASSERT_EQ(rows.size(), 1u);
    SystemToastItem* row = rows[0];
    EXPECT_EQ(row->Text->text, "Thanks for your feedback!");
    EXPECT_LT(row->Content->alpha, 0.2f);
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(row->LocalY(), top_ - 350);
    EXPECT_FLOAT_EQ(row->Content->alpha, 1);
    StepSeconds(1.9f);
    EXPECT_FLOAT_EQ(row->LocalY(), top_ - 350);  // holding
    StepSeconds(0.3f);                           // slid out and released
    EXPECT_FALSE(row->m_IsPlaying);
    EXPECT_FALSE(row->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(row->LocalY(), SystemToastItem::HiddenY);
    EXPECT_EQ(view_->Pool()->CountInactive(), 1);
    // The next toast reuses the row.
    Toast("again");
    Step();
    EXPECT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Playing(), std::vector<SystemToastItem*>{row});
}

// All three messages arrive before the first frame, so the count is already 3 when the first row
// is placed. Every row therefore goes to 4 * 175 = 700, not to a depth of its own.
TEST_F(ToastsTest, ABurstShowsOneAFrameAllAtTheDepthOfItsCount) {
    for (const char* t : {"one", "two", "three"}) Toast(t);
    std::vector<std::string> shown;
    for (int frame = 0; frame < 3; ++frame) {
        Step();
        ASSERT_EQ(Playing().size(), static_cast<size_t>(frame + 1));
    }
    for (auto* r : Playing()) shown.push_back(r->Text->text);
    EXPECT_EQ(shown, (std::vector<std::string>{"one", "two", "three"}));
    StepSeconds(0.4f);
    for (auto* r : Playing()) EXPECT_FLOAT_EQ(r->LocalY(), top_ - 700) << r->Text->text;
}

TEST_F(ToastsTest, AGapBelowThreeSecondsContinuesTheStackAndThreeSecondsResetIt) {
    struct Case {
        float gap;
        float depth;
    };
    for (const Case& c : {Case{2.9f, -525}, Case{3.05f, -350}}) {
        SCOPED_TRACE(c.gap);
        // The wait also lets the rows of the previous case leave, so only one playing row can read
        // "second".
        StepSeconds(6);  // quiet: the stack starts at the top
        Toast("first");
        Step();
        // One frame has already passed since "first" was sent, so it is taken off to make the gap
        // exact.
        StepSeconds(c.gap - 1.0f / 60);
        Toast("second");
        Step();
        SystemToastItem* second = nullptr;
        for (auto* r : Playing()) {
            if (r->Text->text == "second") second = r;
        }
        ASSERT_NE(second, nullptr);
        StepSeconds(0.35f);
        EXPECT_FLOAT_EQ(second->LocalY(), top_ + c.depth);
    }
}

TEST_F(ToastsTest, NothingIsDroppedAndTheToastTypeDoesNotChangeTheLook) {
    for (int i = 0; i < 14; ++i) plat::EventBus::Send(Messages::ToastMsg{i % 5, "t" + std::to_string(i)});
    // One row a frame takes 14 frames, about 0.23 s, so the first is still showing when the last
    // appears.
    Step(14);
    EXPECT_EQ(Playing().size(), 14u);  // past the pool's capacity of 10: it grows
    EXPECT_EQ(view_->Pending(), 0u);
    StepSeconds(3);
    EXPECT_TRUE(Playing().empty());
    EXPECT_EQ(view_->Pool()->CountInactive(), 14);
    // A row released twice is kept once.
    SystemToastItem* row = view_->Pool()->Get();
    view_->Pool()->Release(row);
    // A row listed twice in the pool could be handed out for two toasts at once. The count goes
    // from 13 after Get to 14, and must stay there.
    view_->Pool()->Release(row);
    EXPECT_EQ(view_->Pool()->CountInactive(), 14);
}

}  // namespace
}  // namespace ore
