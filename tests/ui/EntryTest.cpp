// Entering the game from the loading screen: the steps in their order, the same hub whether the login to the
// loopback game server succeeds, fails or times out, the half-second wait after the answer, and a game scene
// that does not load keeping the player on the loading screen.
#include "net/ConfigManager.hpp"
#include "net/NetworkManager.hpp"
#include "net/NetworkStartup.hpp"
#include "net/RequestManager.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/http/Http.hpp"
#include "platform/ui/Screen.hpp"
#include "state/rules/DataFunc.hpp"
#include "state/rules/DataFuncService.hpp"
#include "tests/ui/EntryFixture.hpp"
#include "tools/gameserver/GameServer.hpp"
#include "ui/screen/HomeView.hpp"
#include "ui/screen/UIFXView.hpp"

#include <chrono>
#include <filesystem>
#include <thread>

namespace ore {
namespace {

// Every step the loading screen takes that can be seen from outside, in order.
std::vector<std::string>& Steps() {
    // A function-local static lets the recorders and the listener write to one list without
    // knowing the fixture. It outlives each test, so the fixture clears it in both SetUp and
    // TearDown.
    static std::vector<std::string> steps;
    return steps;
}
// Joins the names with commas in the order PanelKit lists them, as in
// "HomeView,UIFXView,SystemToastView"; with no panel open the result is empty.
std::string OpenPanels() {
    std::string s;
    for (plat::UIPanel* p : plat::PanelKit::OpenPanels())
        s += (s.empty() ? "" : ",") + p->gameObject()->name();
    return s;
}

// Writes the launch calls to Steps. The summon and level hooks are empty because they would only
// add lines that are no part of entering the game.
class RecordingAnalytics final : public IRuntimeAnalytics {
public:
    void Bind(HomeModel* home, CurrencyModel* currency) override {
        // A missing model gives a different line, so the comparison of the whole list fails
        // without a separate check.
        Steps().push_back(home && currency ? "analytics bound" : "analytics bound to nothing");
    }
    void CheckSummon(int) override {}
    void CheckNextLevelComplete(int) override {}
    void CheckLaunchLoading() override { Steps().push_back("loading reported"); }
    void CheckLaunchSplash() override { Steps().push_back("splash reported"); }
    void CheckLaunchMainInterface() override {
        // The panels are read at the moment of the report, so the expected line also shows that
        // the loading screen had closed and the other three were open by then.
        Steps().push_back("main interface reported [" + OpenPanels() + "]");
    }
};

class RecordingTutorial final : public ITutorial {
public:
    void Start() override {
        plat::Scene* scene = plat::SceneManager::GetActiveScene();
        // Putting the scene's name in the line makes "tutorial started in Game" prove that the
        // game scene was already active when the tutorial began.
        Steps().push_back("tutorial started in " + (scene ? scene->name() : std::string("no scene")));
    }
    void TryRestore() override { Steps().push_back("tutorial restored"); }
    void TriggerEvent(const std::string& f) override { Steps().push_back("trigger " + f); }
};

// A login answered by the test.
class ScriptedLogin final : public ILoginRequest {
public:
    // Points to the newest living request without owning it, since the factory hands ownership
    // away. The tests read null as no login under way.
    static inline ScriptedLogin* last = nullptr;
    ScriptedLogin() { last = this; }
    ~ScriptedLogin() override {
        // Clears the pointer only if it still refers to this request, so an older one destroyed
        // late does not wipe out its successor.
        if (last == this) last = nullptr;
    }
    // Gives no answer by itself: the entry stays waiting until the test calls OnError on the
    // request.
    void Send() override { Steps().push_back("login sent"); }
};

// Puts recorders behind the analytics, the tutorial and the launch event. It does not open the
// loading screen, so each test can first choose its login or break the scene.
class EntrySequenceTest : public test::EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        Steps().clear();
        AdsServices::SetAnalytics(std::make_shared<RecordingAnalytics>());
        TutorialServices::SetTutorial(std::make_shared<RecordingTutorial>());
        DataFuncService::Instance().AddListener(DataFunc("Launch()"),
                                                [](FuncContext&) { Steps().push_back("Launch() raised"); });
    }
    void TearDown() override {
        Steps().clear();
        EntryTest::TearDown();
    }
    plat::UIPanel* OpenLoading() {
        return plat::PanelKit::OpenPanel("LoadingView", plat::PanelLevel::System);
    }
    static bool HubOpen() { return plat::PanelKit::FindPanel("HomeView") != nullptr; }

    // The panels at the end of a successful entry, with their levels.
    static void ExpectEntered() {
        // Being a void helper, a failed ASSERT in here ends only the helper and the calling test
        // goes on, so callers that need to stop must check for themselves.
        EXPECT_EQ(plat::PanelKit::FindPanel("LoadingView"), nullptr);
        const std::pair<const char*, plat::PanelLevel> expected[] = {
            {"HomeView", plat::PanelLevel::View},
            {"UIFXView", plat::PanelLevel::Screen},
            {"SystemToastView", plat::PanelLevel::System}};
        for (const auto& [name, level] : expected) {
            plat::UIPanel* p = plat::PanelKit::FindPanel(name);
            ASSERT_NE(p, nullptr) << name;
            EXPECT_EQ(p->level(), level) << name;
        }
        EXPECT_NE(dynamic_cast<HomeView*>(plat::PanelKit::FindPanel("HomeView")), nullptr);
        EXPECT_NE(dynamic_cast<UIFXView*>(plat::PanelKit::FindPanel("UIFXView")), nullptr);
        EXPECT_TRUE(UIPopperExt::Instance().IsInitialized());
        EXPECT_EQ(plat::Screen::sleepTimeout(), LoadingView::NeverSleep);
    }
};

TEST_F(EntrySequenceTest, TheStepsRunInTheirOrderAndTheHubOpensHalfASecondAfterAFailedLogin) {
    // Set before the loading screen opens, because the entry obtains its login request from this
    // factory along the way.
    NetworkServices::SetLoginFactory([] { return std::make_unique<ScriptedLogin>(); });
    ASSERT_NE(OpenLoading(), nullptr);
    // The request exists only once the entry has reached the login, so the scene checked next must
    // have been loaded before it.
    ASSERT_TRUE(StepUntil([] { return ScriptedLogin::last != nullptr; }, 10));
    EXPECT_EQ(plat::SceneManager::GetActiveScene()->name(), "Game");
    Step(5);
    EXPECT_FALSE(HubOpen());  // waits for the login, however long it takes
    // Taken right before the answer with no step in between, so the difference below counts only
    // the frames after the login failed.
    const int64_t answered = plat::Time::frameCount();
    ScriptedLogin::last->OnError("offline");
    ASSERT_TRUE(StepUntil(HubOpen, 120));
    // Frames are turned into seconds at 60 per second. For a delay of half a second that is 30
    // frames, and the tolerance of one and a half frames accepts 29 to 31.
    EXPECT_NEAR((plat::Time::frameCount() - answered) / 60.0, LoadingView::EnterDelay, 1.5 / 60);
    ExpectEntered();
    const std::vector<std::string> expected = {"analytics bound",
                                               "splash reported",
                                               "loading reported",
                                               "tutorial started in Game",
                                               "login sent",
                                               "main interface reported [HomeView,UIFXView,SystemToastView]",
                                               "Launch() raised",
                                               "tutorial restored",
                                               "trigger GuideEnterGame()"};
    // Comparing the whole list catches a step that is missing, repeated or out of place, such as a
    // login sent before the tutorial has started.
    EXPECT_EQ(Steps(), expected);
}

TEST_F(EntrySequenceTest, AGameSceneThatDoesNotLoadKeepsTheLoadingScreen) {
    // Makes the document source return an error for the game scene only; other documents still
    // load, so the loading screen itself can open.
    source->failScene = true;
    NetworkServices::SetLoginFactory([] { return std::make_unique<ScriptedLogin>(); });
    plat::LogCapture capture;
    ASSERT_NE(OpenLoading(), nullptr);
    // Far longer than the half-second delay, so a hub that was merely late would have opened by
    // now.
    StepSeconds(3);
    EXPECT_NE(plat::PanelKit::FindPanel("LoadingView"), nullptr);
    EXPECT_FALSE(HubOpen());
    EXPECT_EQ(ScriptedLogin::last, nullptr);  // no login, no tutorial: nothing enters
    EXPECT_TRUE(capture.Contains(plat::LogLevel::Error, "did not load"));
    // Analytics lines may still be recorded here, so the list is searched rather than expected to
    // be empty. The word covers both the start and the restore of the tutorial.
    for (const auto& s : Steps()) EXPECT_EQ(s.find("tutorial"), std::string::npos) << s;
}

// The real network client against the loopback game server.
struct ServerCase {
    // The name becomes the suffix of the test's name, where GoogleTest accepts only letters,
    // digits and underscores.
    const char* name;
    tools::GameServerBehaviour behaviour;
    bool loggedIn;
};

class EntryLoginTest : public EntrySequenceTest, public ::testing::WithParamInterface<ServerCase> {
protected:
    void SetUp() override {
        EntrySequenceTest::SetUp();
        // The process id keeps test processes running side by side from sharing one feedback file.
        feedback = (std::filesystem::temp_directory_path() / ("orefall-entry-" + std::to_string(::getpid())))
                       .string();
        server = std::make_unique<tools::GameServer>(feedback);
        // The server has to be running before its Origin is copied into the configuration below.
        ASSERT_GT(server->Start(), 0);
        server->SetBehaviour(GetParam().behaviour);
        plat::Http::ResetForTests();
        // Drops the network singletons left from before. It must come ahead of the new
        // configuration, which would otherwise be destroyed along with the old ConfigManager.
        ResetNet();
        auto config = std::make_shared<net::NetworkConfig>();
        config->timeout = 1;
        config->maxConcurrentRequests = 5;
        config->developmentEnv.baseUrl = server->Origin();
        config->apiEndpoints = {{"Login", "/api/login"}, {"Feedback", "/api/feedback"}};
        net::ConfigManager::Instance().networkConfig = config;
        // Comes last, when the server is up and the configuration is in place.
        net::NetworkStartup::Install();
    }
    void TearDown() override {
        // The client side is taken down before the server it talks to, and the feedback file is
        // removed once the server is gone.
        plat::Http::ResetForTests();
        ResetNet();
        server.reset();
        std::filesystem::remove(feedback);
        EntrySequenceTest::TearDown();
    }
    static void ResetNet() {
        net::NetworkManager::DestroyInstance();
        net::RequestManager::DestroyInstance();
        net::ConfigManager::DestroyInstance();
    }
    // Frames until the hub opens, also waiting on the network in real time (at most 10 s).
    bool WaitForHub() {
        // The limit is real time, not game time, and leaves room for the one-second time-out and
        // the delay before entering.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!HubOpen()) {
            if (std::chrono::steady_clock::now() > end) return false;
            // The answer comes from a real socket, so each round polls HTTP, steps one frame and
            // sleeps briefly. Stepping frames alone could use up hundreds of them before the
            // server had replied.
            plat::Http::Poll();
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    std::unique_ptr<tools::GameServer> server;
    std::string feedback;
};

TEST_P(EntryLoginTest, TheSameHubOpensWhateverTheLoginAnswers) {
    ::plat::LogCapture expectedErrors;  // a refused or silent login is reported by its request
    ASSERT_NE(OpenLoading(), nullptr);
    ASSERT_TRUE(WaitForHub()) << "steps: " << Steps().size();
    ExpectEntered();
    // Exactly one login reaches the server in each case, so a failed or timed-out request is not
    // sent again.
    EXPECT_EQ(server->LoginCount(), 1);
    // The stored server time is the login's only trace on the state.
    EXPECT_EQ(CommonRepo::StoreUrl().empty(), !GetParam().loggedIn);
    // The same list for all three cases. It has no "login sent" because that line is written by
    // ScriptedLogin, while here the real client sends the request.
    const std::vector<std::string> expected = {"analytics bound",
                                               "splash reported",
                                               "loading reported",
                                               "tutorial started in Game",
                                               "main interface reported [HomeView,UIFXView,SystemToastView]",
                                               "Launch() raised",
                                               "tutorial restored",
                                               "trigger GuideEnterGame()"};
    EXPECT_EQ(Steps(), expected);
}

// Answers with HTTP status 500, an internal server error, so the login is refused at once instead
// of running into the time-out.
tools::GameServerBehaviour Failing() {
    tools::GameServerBehaviour b;
    b.failStatus = 500;
    return b;
}
// The client gives up after about 1 s while the answer would come at 3 s, so the time-out is
// reached with a wide margin.
tools::GameServerBehaviour Slow() {
    tools::GameServerBehaviour b;
    b.delayMs = 3000;  // past the one-second time-out
    return b;
}

// Each case runs the whole fixture again with a server of its own. The last argument names the
// run, so the first one ends in "/Succeeds"; its empty braces leave the server at its default
// behaviour.
INSTANTIATE_TEST_SUITE_P(Logins, EntryLoginTest,
                         ::testing::Values(ServerCase{"Succeeds", {}, true},
                                           ServerCase{"Fails", Failing(), false},
                                           ServerCase{"TimesOut", Slow(), false}),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace ore
