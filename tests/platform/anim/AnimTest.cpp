// Animators on the frame clock (clip events reaching components by function name with their argument, on the
// right frame; states, parameters, transitions), controller assets and their errors, feedback players and
// particle players (timing, completion, stop, replay), and all of them from documents.
#include "platform/anim/AnimComponents.hpp"
#include "platform/anim/AnimationEventReceiver.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/anim/FeedbackPlayer.hpp"
#include "platform/anim/ParticlePlayer.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Instantiate.hpp"
#include "platform/scene/Template.hpp"
#include "platform/scene/Transform.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using namespace plat;
using nlohmann::json;

namespace {

std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

// The relay a unit's animator object carries: one function, "CallAnim".
class Relay : public Component, public AnimationEventReceiver {
public:
    std::string label = "relay";
    Relay() {
        OnAnimationFunction("CallAnim", [this](const std::string& name) {
            Heard().push_back(label + ":" + name + "@" + std::to_string(Time::frameCount()));
        });
    }
};

// Another receiver on the same object, answering a different function.
class Hider : public Component, public AnimationEventReceiver {
public:
    Hider() {
        OnAnimationFunction("OnHideAnimationComplete",
                            [this](const std::string&) { gameObject()->SetActive(false); });
    }
};

std::shared_ptr<const AnimatorController> MinerController() {
    return AnimatorController::FromJson(json::parse(R"({
        "$type": "AnimatorController",
        "parameters": [
            {"name": "IdleRandom", "type": "Float"},
            {"name": "Merge", "type": "Trigger"},
            {"name": "Happy", "type": "Bool"},
            {"name": "Level", "type": "Int", "default": 2}
        ],
        "defaultState": "Appear",
        "states": [
            {"name": "Appear", "length": 0.5, "events": [{"time": 0, "function": "CallAnim", "argument": "appear"}],
             "transitions": [{"to": "Idle", "exitTime": 1}]},
            {"name": "Idle", "length": 1, "loop": true,
             "transitions": [{"to": "Merge", "conditions": [{"parameter": "Merge"}]},
                             {"to": "Dance", "conditions": [{"parameter": "Happy"},
                                                            {"parameter": "Level", "mode": "Greater", "threshold": 2}]}]},
            {"name": "Mining", "length": 1, "loop": true,
             "events": [{"time": 0.25, "function": "CallAnim", "argument": "fb_dig"},
                        {"time": 0.5, "function": "CallAnim", "argument": "fb_hit"}]},
            {"name": "Merge", "length": 0.25},
            {"name": "Dance", "length": 2, "loop": true, "speed": 2},
            {"name": "Hide", "length": 0.1, "events": [{"time": 0.1, "function": "Nobody"},
                                                       {"time": 0.1, "function": "OnHideAnimationComplete"}]}
        ]})"),
                                        "Units/Miner.controller");
}

class AnimTest : public ::testing::Test {
protected:
    void SetUp() override {
        Heard().clear();
        Log::SetTerminalEnabled(false);
    }
    void TearDown() override { Animator::SetControllerResolver(nullptr); }

    Animator* Miner(GameObject*& obj) {
        obj = GameObject::Create("Miner");
        obj->AddComponent<Relay>();
        auto* a = obj->AddComponent<Animator>();
        a->SetController(MinerController());
        return a;
    }

    Engine engine_;
};

TEST_F(AnimTest, ClipEventsReachTheObjectsReceiversByNameOnTheirFrame) {
    GameObject* obj;
    Animator* a = Miner(obj);
    auto* second = obj->AddComponent<Relay>();
    second->label = "second";
    GameObject::Create("Elsewhere")->AddComponent<Relay>()->label =
        "elsewhere";  // not on the animator's object

    // The default state's event at 0 fires in its first frame.
    engine_.Step();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"relay:appear@1", "second:appear@1"}));
    Heard().clear();

    // Played before frame 2: the events at 0.25 s and 0.5 s of a looping clip, every loop.
    a->Play("Mining");
    engine_.StepFrames(90);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"relay:fb_dig@16", "second:fb_dig@16", "relay:fb_hit@31",
                                                 "second:fb_hit@31", "relay:fb_dig@76", "second:fb_dig@76",
                                                 "relay:fb_hit@91", "second:fb_hit@91"}));
    EXPECT_TRUE(a->IsInState("Mining"));
    EXPECT_NEAR(a->NormalizedTime(), 1.5f, 1e-4);

    // Restarting the state mid-clip starts its clock again; a disabled animator stands still.
    Heard().clear();
    a->Play("Mining", 0.2f);
    a->SetEnabled(false);
    engine_.StepFrames(30);
    EXPECT_TRUE(Heard().empty());
    a->SetEnabled(true);
    engine_.StepFrames(3);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"relay:fb_dig@124", "second:fb_dig@124"}));
}

TEST_F(AnimTest, EventsNobodyReceivesAreLoggedOnceAndReceiversMayChangeTheObject) {
    LogCapture log;
    GameObject* obj;
    Animator* a = Miner(obj);
    obj->AddComponent<Hider>();
    engine_.Step();
    a->Play("Hide");
    engine_.StepFrames(6);
    EXPECT_FALSE(obj->activeSelf());  // the clip-end event hid the object
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("no component receives the event 'Nobody'"));
    obj->SetActive(true);
    a->Play("Hide");
    engine_.StepFrames(6);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);  // once per animator and function
}

TEST_F(AnimTest, ParametersAndTransitions) {
    LogCapture log;
    GameObject* obj;
    Animator* a = Miner(obj);
    EXPECT_EQ(a->CurrentState(), "Appear");
    EXPECT_EQ(a->GetInteger(Animator::StringToHash("Level")), 2);  // its default
    // A clip that moves on: Appear (0.5 s) ends in frame 30 and hands over to Idle.
    engine_.StepFrames(29);
    EXPECT_EQ(a->CurrentState(), "Appear");
    engine_.Step();
    EXPECT_EQ(a->CurrentState(), "Idle");

    // A trigger fires its transition once and is used up.
    a->SetTrigger("Merge");
    engine_.Step();
    EXPECT_EQ(a->CurrentState(), "Merge");
    a->Play("Idle");
    engine_.StepFrames(3);
    EXPECT_EQ(a->CurrentState(), "Idle");

    // Every condition must hold.
    a->SetBool("Happy", true);
    engine_.Step();
    EXPECT_EQ(a->CurrentState(), "Idle");
    a->SetInteger("Level", 3);
    engine_.Step();
    EXPECT_EQ(a->CurrentState(), "Dance");
    EXPECT_FLOAT_EQ(a->CurrentStateLength(), 2);
    engine_.StepFrames(30);                        // entered last frame, so all thirty count
    EXPECT_NEAR(a->NormalizedTime(), 0.5f, 1e-4);  // speed 2: a second of play is half the clip

    int id = Animator::StringToHash("IdleRandom");
    a->SetFloat(id, 0.75f);
    EXPECT_FLOAT_EQ(a->GetFloat(id), 0.75f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    a->SetFloat("Missing", 1);
    a->SetBool("IdleRandom", true);  // the wrong type
    a->Play("NoSuchState");
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    EXPECT_EQ(a->CurrentState(), "Dance");

    // Without a controller everything is a quiet no-op.
    auto* bare = GameObject::Create("Bare")->AddComponent<Animator>();
    bare->Play("Idle");
    EXPECT_EQ(bare->CurrentState(), "");
    engine_.Step();
}

TEST_F(AnimTest, BrokenControllersNameTheAssetAndTheItem) {
    struct Case {
        const char* doc;
        const char* mentions;
    };
    const std::vector<Case> cases = {
        {R"({"states": []})", "states"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "named twice"},
        {R"({"states": [{"name": "A", "length": -1}]})", "states[0].length"},
        {R"({"states": [{"name": "A", "length": 1, "events": [{"time": 2, "function": "F"}]}]})",
         "events[0].time"},
        {R"({"states": [{"name": "A", "transitions": [{"to": "B"}]}]})", "no state 'B'"},
        {R"({"parameters": [{"name": "P", "type": "Colour"}], "states": [{"name": "A"}]})",
         "parameters[0].type"},
        {R"({"parameters": [{"name": "P", "type": "Float"}],
             "states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "P", "mode": "If"}]}]}]})",
         "conditions[0].mode"},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", "defaultState"},
        {R"({"states": [{"name": "A"}], "layers": 2})", "unknown member"},
        {R"({"states": [{"name": "A", "length": 1, "pose": [{"time": 2, "scale": 1}]}]})", "pose[0].time"},
        {R"({"states": [{"name": "A", "length": 1, "pose": [{"time": 0.5}, {"time": 0.2}]}]})", "time order"},
        {R"({"states": [{"name": "A", "length": 1, "pose": [{"time": 0, "scale": "big"}]}]})",
         "pose[0].scale"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doc);
        try {
            AnimatorController::FromJson(json::parse(c.doc), "Units/Bad.controller");
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("Units/Bad.controller"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}

TEST_F(AnimTest, FeedbackPlayersKeepTheirTimingAndReportCompletion) {
    GameObject* unit = GameObject::Create("Unit");
    GameObject* fxObj = GameObject::Create("death_fb", unit);
    auto* fb = fxObj->AddComponent<FeedbackPlayer>();
    fb->duration = 0.5f;
    auto* sparks = GameObject::Create("Sparks", unit)->AddComponent<ParticlePlayer>();
    sparks->loop = true;
    fb->particles = {sparks};
    std::vector<int> completions;
    int id = fb->AddCompletionListener([&] { completions.push_back(int(Time::frameCount())); });

    fb->Play();
    EXPECT_TRUE(fb->IsPlaying());
    EXPECT_TRUE(sparks->IsPlaying());
    engine_.StepFrames(29);
    EXPECT_TRUE(fb->IsPlaying());
    engine_.Step();
    EXPECT_FALSE(fb->IsPlaying());
    EXPECT_FALSE(sparks->IsPlaying());  // stopped with the effect
    EXPECT_EQ(completions, std::vector<int>{30});

    // Replay starts over (the interrupted run never completes); Stop ends without completing.
    fb->Play();
    engine_.StepFrames(20);
    fb->Play();
    engine_.StepFrames(20);
    EXPECT_TRUE(fb->IsPlaying());
    engine_.StepFrames(10);
    EXPECT_EQ(completions, (std::vector<int>{30, 80}));
    fb->Play();
    engine_.StepFrames(5);
    fb->Stop();
    engine_.StepFrames(40);
    EXPECT_EQ(completions, (std::vector<int>{30, 80}));
    EXPECT_EQ(fb->playCount(), 4);

    // An inactive player does not play.
    fxObj->SetActive(false);
    fb->Play();
    EXPECT_FALSE(fb->IsPlaying());
    fxObj->SetActive(true);

    // Floating text only where the player has one.
    EXPECT_FALSE(fb->SetFloatingText("+5"));
    fb->hasFloatingText = true;
    EXPECT_TRUE(fb->SetFloatingText("+1,200"));
    EXPECT_EQ(fb->FloatingText(), "+1,200");

    // A death effect removes its unit when it completes; the listener still runs.
    fb->RemoveCompletionListener(id);
    bool told = false;
    fb->AddCompletionListener([&] { told = true; });
    fb->destroyOnComplete = unit;
    Ref<GameObject> alive(unit);
    fb->Play();
    engine_.StepFrames(29);
    EXPECT_FALSE(told);
    engine_.Step();
    EXPECT_TRUE(told);
    EXPECT_FALSE(alive);  // removed at the end of the frame that completed it
}

TEST_F(AnimTest, ParticlePlayersRunOutLoopAndRemoveThemselves) {
    auto* burst = GameObject::Create("FX_Stars")->AddComponent<ParticlePlayer>();
    burst->duration = 0.25f;
    burst->destroyOnEnd = true;
    Ref<GameObject> obj(burst->gameObject());
    burst->Play();
    engine_.StepFrames(14);
    EXPECT_TRUE(burst->IsPlaying());
    ASSERT_TRUE(obj);
    engine_.Step();
    EXPECT_FALSE(obj);  // ran out in this frame and was removed at its end

    auto* glow = GameObject::Create("Glow")->AddComponent<ParticlePlayer>();
    glow->loop = true;
    glow->Play();
    engine_.StepFrames(200);
    EXPECT_TRUE(glow->IsPlaying());
    glow->Stop();
    EXPECT_FALSE(glow->IsPlaying());
}

TEST_F(AnimTest, AllOfThemComeFromDocuments) {
    RegisterAnimComponents();
    RegisterAnimComponents();  // twice is harmless
    ComponentRegistry::Register<Relay>("Relay");
    std::vector<std::string> asked;
    Animator::SetControllerResolver([&](const std::string& location) {
        asked.push_back(location);
        return location == "Units/Miner.controller" ? MinerController() : nullptr;
    });
    auto tpl = Template::FromDocument(json::parse(R"({
        "name": "Coin",
        "components": [{"$type": "Relay"}, {"$type": "Animator", "controller": "Units/Miner.controller", "speed": 1}],
        "children": [
            {"name": "pick_fb", "components": [{"$type": "FeedbackPlayer", "duration": 0.25, "hasFloatingText": true,
                                                "particles": [{"path": "Sparkle", "type": "ParticlePlayer"}],
                                                "destroyOnComplete": ""}]},
            {"name": "Sparkle", "components": [{"$type": "ParticlePlayer", "duration": 2, "playOnAwake": true}]}
        ]})"),
                                      "Units/Coin.json");
    GameObject* coin = Instantiate(*tpl);
    auto* fb = coin->transform()->Find("pick_fb")->gameObject()->GetComponent<FeedbackPlayer>();
    auto* sparkle = coin->transform()->Find("Sparkle")->gameObject()->GetComponent<ParticlePlayer>();
    ASSERT_NE(fb, nullptr);
    EXPECT_EQ(fb->particles.size(), 1u);
    EXPECT_EQ(fb->particles[0].Get(), sparkle);
    EXPECT_EQ(fb->destroyOnComplete.Get(), coin);
    EXPECT_TRUE(sparkle->IsPlaying());  // played on awake
    engine_.Step();
    EXPECT_EQ(coin->GetComponent<Animator>()->CurrentState(), "Appear");
    EXPECT_EQ(Heard(), std::vector<std::string>{"relay:appear@1"});
    EXPECT_EQ(asked, std::vector<std::string>{"Units/Miner.controller"});
    Ref<GameObject> coinRef(coin);
    fb->Play();
    engine_.StepFrames(14);
    EXPECT_TRUE(coinRef);
    engine_.Step();
    EXPECT_FALSE(coinRef);

    // A controller that does not resolve is logged; the animator stays a no-op.
    LogCapture log;
    auto* lost = GameObject::Create("Lost")->AddComponent<Animator>();
    lost->controllerLocation = "Units/Missing.controller";
    EXPECT_EQ(lost->CurrentState(), "");
    EXPECT_TRUE(log.Contains("Units/Missing.controller"));
}

}  // namespace

namespace {

TEST_F(AnimTest, PosedStatesScaleAndTurnTheObjectAboutItsRestPoseAndGiveItBack) {
    GameObject* button = GameObject::Create("PiggyBankBtn");
    button->transform()->SetLocalScale({2, 2, 2});
    button->transform()->SetLocalEulerAngles({0, 0, 10});
    auto* a = button->AddComponent<Animator>();
    a->SetController(AnimatorController::FromJson(json::parse(R"({
        "states": [
            {"name": "Still", "length": 1},
            {"name": "Pop", "length": 0.5, "pose": [{"time": 0, "scale": 1}, {"time": 0.25, "scale": 1.5, "rotation": 20},
                                                   {"time": 0.5, "scale": 1}]},
            {"name": "Beat", "length": 1, "loop": true, "pose": [{"time": 0, "scale": 1}, {"time": 0.5, "scale": 2},
                                                                 {"time": 1, "scale": 1}]}
        ]})"),
                                                  "Home/Piggy.controller"));
    engine_.StepFrames(10);
    EXPECT_EQ(button->transform()->localScale(), glm::vec3(2));  // a state without keys moves nothing

    a->Play("Pop");
    engine_.StepFrames(15);  // 0.25 s counted (from the next frame on): the middle key
    EXPECT_NEAR(button->transform()->localScale().x, 3.0f, 1e-3);
    EXPECT_NEAR(button->transform()->localEulerAngles().z, 30.0f, 1e-2);
    engine_.StepFrames(60);  // held at the last key once the clip has ended
    EXPECT_NEAR(button->transform()->localScale().x, 2.0f, 1e-3);
    EXPECT_NEAR(button->transform()->localEulerAngles().z, 10.0f, 1e-2);

    a->Play("Beat");
    engine_.StepFrames(60 + 15);  // a loop and a quarter: halfway up the beat
    EXPECT_NEAR(button->transform()->localScale().x, 3.0f, 1e-2);
    // Out of play (hidden) the object is at rest; a state without keys keeps it there.
    button->SetActive(false);
    EXPECT_EQ(button->transform()->localScale(), glm::vec3(2));
    button->SetActive(true);
    a->Play("Still");
    engine_.StepFrames(5);
    EXPECT_EQ(button->transform()->localScale(), glm::vec3(2));
}

TEST_F(AnimTest, AFeedbackWithASoundPlaysItOnceAPlay) {
    Audio::SetClipSource([](const std::string&) -> std::optional<std::string> {
        std::string b = "RIFF";
        const char rest[] = {36, 0, 0,  0, 'W', 'A', 'V',  'E',  'f', 'm', 't',  ' ',        16, 0,
                             0,  0, 1,  0, 1,   0,   0x22, 0x56, 0,   0,   0x44, (char)0xac, 0,  0,
                             2,  0, 16, 0, 'd', 'a', 't',  'a',  2,   0,   0,    0,          1,  0};
        b.append(rest, sizeof rest);
        return b;
    });
    auto* fb = GameObject::Create("coins_sfx_fb")->AddComponent<FeedbackPlayer>();
    fb->duration = 0.3f;
    fb->sound = "SFX/coin.wav";
    engine_.Step();
    fb->Play();
    fb->Play();  // a replay is heard again
    EXPECT_EQ(Audio::PlayCount("SFX/coin.wav"), 2);
    fb->gameObject()->SetActive(false);
    fb->Play();  // an inactive player plays nothing, so no sound either
    EXPECT_EQ(Audio::PlayCount("SFX/coin.wav"), 2);
    auto* silent = GameObject::Create("PickSilent")->AddComponent<FeedbackPlayer>();
    silent->Play();
    EXPECT_EQ(Audio::TotalPlays(), 2);
}

}  // namespace
