// A screen's feedbacks by name: every player of the name plays, completion callbacks reach every player of
// the name, the first player is found or the search fails, and clip events of the bound relays play them.
#include "WidgetFixture.hpp"

#include "framework/core/Exceptions.hpp"
#include "platform/anim/FeedbackPlayer.hpp"
#include "ui/widgets/UIFeedbacks.hpp"
#include "ui/widgets/UnitAnimEvent.hpp"

#include <vector>

using namespace ore;
using namespace ore::test;

namespace {

class UIFeedbacksTest : public WidgetTest {
protected:
    plat::FeedbackPlayer* Player(const char* name, plat::GameObject* parent) {
        auto* p = plat::GameObject::CreateUI(name, parent)->AddComponent<plat::FeedbackPlayer>();
        p->duration = 0.25f;
        return p;
    }
};

TEST_F(UIFeedbacksTest, PlayersAreFoundAndPlayedByTheirObjectsName) {
    plat::GameObject* view = plat::GameObject::CreateUI("WheelView", canvas_->gameObject());
    view->SetActive(false);
    plat::FeedbackPlayer* wheelA = Player("show_wheel_fb", view);
    plat::FeedbackPlayer* wheelB = Player("show_wheel_fb", view);
    plat::FeedbackPlayer* reward = Player("show_reward_fb", view);
    auto* relay = plat::GameObject::CreateUI("Avatar", view)->AddComponent<UnitAnimEvent>();
    auto* fb = view->AddComponent<UIFeedbacks>();
    fb->_Feedbacks = {wheelA, wheelB, reward};
    fb->_AnimBindings = {relay};
    view->SetActive(true);
    auto plays = [&] {
        return std::vector<int>{wheelA->playCount(), wheelB->playCount(), reward->playCount()};
    };

    fb->CallFB("show_wheel_fb");
    EXPECT_EQ(plays(), (std::vector<int>{1, 1, 0}));
    fb->Call("show_reward_fb");
    fb->CallFB("view_play");  // nobody carries it
    fb->CallFB("");
    EXPECT_EQ(plays(), (std::vector<int>{1, 1, 1}));

    // A clip event through the bound relay plays by name too.
    relay->ReceiveAnimationEvent("CallAnim", "show_reward_fb");
    EXPECT_EQ(plays(), (std::vector<int>{1, 1, 2}));

    // Completion reaches every player of the name, on its own frame.
    std::vector<int> done;
    fb->SetOnComplete("show_wheel_fb", [&] { done.push_back(int(plat::Time::frameCount())); });
    fb->SetOnComplete("nobody", [&] { done.push_back(-1); });
    fb->CallFB("show_wheel_fb");
    engine_.StepFrames(15);
    EXPECT_EQ(done, (std::vector<int>{15, 15}));

    EXPECT_EQ(fb->GetFB("show_wheel_fb"), wheelA);
    EXPECT_THROW(fb->GetFB("view_play"), InvalidOperationException);
}

}  // namespace
