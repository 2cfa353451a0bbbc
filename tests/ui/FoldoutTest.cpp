// The foldout: opened and closed by its button with its feedbacks, its default state when automatic, closed
// by a press outside its area and button, and its button (with the background) shown only from the minimum
// count of visible entries on, as of the end of the frame that changed them.
#include "WidgetFixture.hpp"

#include "platform/anim/FeedbackPlayer.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Button.hpp"
#include "ui/widgets/Foldout.hpp"

#include <vector>

using namespace ore;
using namespace ore::test;

namespace {

class FoldoutTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        plat::Input::InstallFrameHooks();
        plat::Input::Current().Reset();
        // The group's area at (100, 100) 200 x 150, its entries inside, the fold button one of them.
        root_ = Rect("Foldout", canvas_->gameObject(), 100, 100, 200, 150);
        root_->AddComponent<plat::Image>();
        contents_ = Rect("Contents", root_, 0, 0, 200, 150);
        for (int i = 0; i < 3; ++i) entries_.push_back(Rect("Entry", contents_, 0, float(i) * 40, 100, 30));
        entries_[2]->SetActive(false);
        buttonObject_ = Rect("FoldBtn", contents_, 150, 0, 40, 40);
        buttonObject_->AddComponent<plat::Image>();
        button_ = buttonObject_->AddComponent<plat::Button>();
        open_ = Rect("open_fb", root_, 0, 0, 1, 1)->AddComponent<plat::FeedbackPlayer>();
        close_ = Rect("close_fb", root_, 0, 0, 1, 1)->AddComponent<plat::FeedbackPlayer>();
        open_->duration = close_->duration = 0.1f;
    }
    void TearDown() override {
        plat::Input::Current().Reset();
        WidgetTest::TearDown();
    }
    Foldout* Make(bool isAuto, bool defaultState, int minCount, bool hideOnBlank) {
        root_->SetActive(false);
        auto* f = root_->AddComponent<Foldout>();
        f->_OpenFB = open_;
        f->_CloseFB = close_;
        f->_Contents = contents_->rectTransform();
        f->_ContentBG = root_->GetComponent<plat::Image>();
        f->_FoldBtn = button_;
        f->_IsAuto = isAuto;
        f->_DefaultState = defaultState;
        f->_FoldBtnVisibleMinCount = minCount;
        f->_HideOnClickBlank = hideOnBlank;
        root_->SetActive(true);
        return f;
    }
    void Send(plat::PlatformEvent::Kind kind, glm::vec2 p) {
        plat::PlatformEvent m;
        m.kind = plat::PlatformEvent::Kind::PointerMove;
        m.x = p.x;
        m.y = p.y;
        engine_.InjectEvent(m);
        plat::PlatformEvent e = m;
        e.kind = kind;
        engine_.InjectEvent(e);
        engine_.Step();
    }
    void Tap(glm::vec2 p) {
        Send(plat::PlatformEvent::Kind::PointerDown, p);
        Send(plat::PlatformEvent::Kind::PointerUp, p);
    }
    std::vector<int> Plays() const { return {open_->playCount(), close_->playCount()}; }

    plat::GameObject* root_ = nullptr;
    plat::GameObject* contents_ = nullptr;
    std::vector<plat::GameObject*> entries_;
    plat::GameObject* buttonObject_ = nullptr;
    plat::Button* button_ = nullptr;
    plat::FeedbackPlayer* open_ = nullptr;
    plat::FeedbackPlayer* close_ = nullptr;
};

TEST_F(FoldoutTest, AnAutomaticFoldoutAppliesItsDefaultAndTogglesFromItsButton) {
    Foldout* f = Make(true, true, 0, false);
    EXPECT_EQ(Plays(), (std::vector<int>{0, 0}));  // the default is applied when it starts
    engine_.Step();
    EXPECT_TRUE(f->IsUnfolded());
    EXPECT_EQ(Plays(), (std::vector<int>{1, 0}));

    Tap({270, 120});  // the fold button
    EXPECT_FALSE(f->IsUnfolded());
    EXPECT_EQ(Plays(), (std::vector<int>{1, 1}));
    Tap({270, 120});
    EXPECT_TRUE(f->IsUnfolded());
    EXPECT_EQ(Plays(), (std::vector<int>{2, 1}));

    // SetFold plays its feedback also when the state stays.
    f->SetFold(true);
    EXPECT_EQ(Plays(), (std::vector<int>{3, 1}));
    EXPECT_EQ(f->Btn(), button_);
}

TEST_F(FoldoutTest, ANonAutomaticFoldoutLeavesItsButtonAndStateToTheScreen) {
    Foldout* f = Make(false, true, 0, false);
    engine_.Step();
    EXPECT_FALSE(f->IsUnfolded());
    Tap({270, 120});
    EXPECT_FALSE(f->IsUnfolded());
    EXPECT_EQ(Plays(), (std::vector<int>{0, 0}));
    f->ToggleState();
    EXPECT_TRUE(f->IsUnfolded());
}

TEST_F(FoldoutTest, APressOutsideItsAreaAndButtonClosesIt) {
    Foldout* f = Make(true, true, 0, true);
    engine_.Step();
    ASSERT_TRUE(f->IsUnfolded());
    Tap({150, 200});  // inside the group's area: stays open
    EXPECT_TRUE(f->IsUnfolded());
    Send(plat::PlatformEvent::Kind::PointerDown, {20, 20});  // outside: closed on the press
    EXPECT_FALSE(f->IsUnfolded());
    EXPECT_EQ(Plays(), (std::vector<int>{1, 1}));
    Send(plat::PlatformEvent::Kind::PointerUp, {20, 20});
    Tap({20, 20});  // closed already: nothing more
    EXPECT_EQ(Plays(), (std::vector<int>{1, 1}));
}

TEST_F(FoldoutTest, TheButtonShowsOnlyFromTheMinimumCountOfVisibleEntries) {
    Make(true, false, 3, false);
    engine_.Step();
    // Two active entries (the button itself does not count): hidden with the background.
    EXPECT_FALSE(buttonObject_->activeSelf());
    EXPECT_FALSE(root_->GetComponent<plat::Image>()->enabled());
    entries_[2]->SetActive(true);
    engine_.Step();
    EXPECT_TRUE(buttonObject_->activeSelf());
    EXPECT_TRUE(root_->GetComponent<plat::Image>()->enabled());
    plat::Object::Destroy(entries_[0]);
    engine_.Step();
    EXPECT_FALSE(buttonObject_->activeSelf());
}

}  // namespace
