// A unit's clip events reach its feedback players by name: the animator calls its relay, the relay hands the
// name to every holder bound to it, each holder plays all of its players of that name, on the event's frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimComponents.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/anim/FeedbackPlayer.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Instantiate.hpp"
#include "platform/scene/Template.hpp"
#include "platform/scene/Transform.hpp"
#include "world/UnitAnimEvent.hpp"
#include "world/UnitFeedbacks.hpp"
#include "world/WorldComponents.hpp"

using namespace ore;
using nlohmann::json;

namespace {

std::shared_ptr<const plat::AnimatorController> StoneController() {
    return plat::AnimatorController::FromJson(json::parse(R"({
        "states": [
            {"name": "Idle", "length": 1, "loop": true},
            {"name": "Hit", "length": 0.5, "events": [{"time": 0.25, "function": "CallAnim", "argument": "fb_hit"},
                                                      {"time": 0.5, "function": "CallAnim", "argument": "fb_crack"},
                                                      {"time": 0.5, "function": "CallAnim", "argument": ""}],
             "transitions": [{"to": "Idle", "exitTime": 1}]}
        ]})"),
                                              "Units/Stone.controller");
}

class UnitFeedbacksTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::RegisterAnimComponents();
        RegisterWorldComponents();
        plat::Animator::SetControllerResolver([](const std::string& location) {
            return location == "Units/Stone.controller" ? StoneController() : nullptr;
        });
    }
    void TearDown() override { plat::Animator::SetControllerResolver(nullptr); }

    plat::FeedbackPlayer* Player(plat::GameObject* unit, const std::string& path) {
        return unit->transform()->Find(path)->gameObject()->GetComponent<plat::FeedbackPlayer>();
    }

    plat::Engine engine_;
};

TEST_F(UnitFeedbacksTest, AnimationClipEventsReachTheUnitsFeedbacksByName) {
    // A stone as its template has it: the animator and its relay on the avatar, two holders bound to that one
    // relay (the unit's own and its overlay's), players sharing a name, and one no event names.
    auto tpl = plat::Template::FromDocument(json::parse(R"({
        "name": "Stone",
        "components": [{"$type": "UnitFeedbacks",
                        "_Feedbacks": [{"path": "Hit/fb_hit", "type": "FeedbackPlayer"},
                                       {"path": "Dust/fb_hit", "type": "FeedbackPlayer"},
                                       {"path": "fb_crack", "type": "FeedbackPlayer"},
                                       {"path": "fb_death", "type": "FeedbackPlayer"}],
                        "_AnimBindings": [{"path": "Avatar", "type": "UnitAnimEvent"}]}],
        "children": [
            {"name": "Avatar", "components": [{"$type": "Animator", "controller": "Units/Stone.controller"},
                                              {"$type": "UnitAnimEvent"}]},
            {"name": "Hit", "children": [{"name": "fb_hit", "components": [{"$type": "FeedbackPlayer", "duration": 0.2}]}]},
            {"name": "Dust", "children": [{"name": "fb_hit", "components": [{"$type": "FeedbackPlayer", "duration": 0.2}]}]},
            {"name": "fb_crack", "components": [{"$type": "FeedbackPlayer", "duration": 0.2}]},
            {"name": "fb_death", "components": [{"$type": "FeedbackPlayer", "duration": 0.2}]},
            {"name": "Overlay", "components": [{"$type": "UnitFeedbacks",
                                                "_Feedbacks": [{"path": "Overlay/fb_crack", "type": "FeedbackPlayer"}],
                                                "_AnimBindings": [{"path": "Avatar", "type": "UnitAnimEvent"}]}],
             "children": [{"name": "fb_crack", "components": [{"$type": "FeedbackPlayer", "duration": 0.2}]}]}
        ]})"),
                                            "Units/Stone.json");
    plat::GameObject* stone = plat::Instantiate(*tpl);
    plat::FeedbackPlayer* hitA = Player(stone, "Hit/fb_hit");
    plat::FeedbackPlayer* hitB = Player(stone, "Dust/fb_hit");
    plat::FeedbackPlayer* crack = Player(stone, "fb_crack");
    plat::FeedbackPlayer* overlayCrack = Player(stone, "Overlay/fb_crack");
    plat::FeedbackPlayer* death = Player(stone, "fb_death");
    auto* animator = stone->transform()->Find("Avatar")->gameObject()->GetComponent<plat::Animator>();

    // Which players had played by each frame.
    auto counts = [&] {
        return std::vector<int>{hitA->playCount(), hitB->playCount(), crack->playCount(),
                                overlayCrack->playCount(), death->playCount()};
    };
    engine_.Step();
    animator->Play("Hit");
    engine_.StepFrames(14);
    EXPECT_EQ(counts(), (std::vector<int>{0, 0, 0, 0, 0}));
    engine_.Step();  // 0.25 s into the clip: "fb_hit", both players of that name
    EXPECT_EQ(counts(), (std::vector<int>{1, 1, 0, 0, 0}));
    EXPECT_TRUE(hitA->IsPlaying());
    engine_.StepFrames(15);  // the clip's end: "fb_crack" plays in both holders; the empty name plays nothing
    EXPECT_EQ(counts(), (std::vector<int>{1, 1, 1, 1, 0}));
    EXPECT_TRUE(animator->IsInState("Idle"));

    // Called from code, by either name; unknown and empty names play nothing and raise nothing.
    auto* holder = stone->GetComponent<UnitFeedbacks>();
    holder->Call("fb_death");
    holder->CallFB("fb_nothing");
    holder->CallFB("");
    holder->CallFB("FB_DEATH");  // names compare exactly
    EXPECT_EQ(counts(), (std::vector<int>{1, 1, 1, 1, 1}));

    // A holder that is gone no longer hears the relay; the other one still does.
    plat::Object::Destroy(stone->transform()->Find("Overlay")->gameObject());
    engine_.Step();
    stone->transform()->Find("Avatar")->gameObject()->GetComponent<UnitAnimEvent>()->CallAnim("fb_crack");
    EXPECT_EQ(crack->playCount(), 2);
}

}  // namespace
