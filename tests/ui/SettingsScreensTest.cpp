// The settings and support screens as a player uses them: switches tapped and kept across a restart, the
// stored links opened only when they are absolute https links, and a support message typed, checked and
// delivered to the loopback game server.
#include "net/ConfigManager.hpp"
#include "net/NetworkManager.hpp"
#include "net/NetworkStartup.hpp"
#include "net/RequestManager.hpp"
#include "platform/core/Log.hpp"
#include "platform/device/ExternalLinks.hpp"
#include "platform/http/Http.hpp"
#include "platform/input/KeyCodes.hpp"
#include "state/CommonRepo.hpp"
#include "state/Messages.hpp"
#include "tests/ui/FeatureScreensFixture.hpp"
#include "tools/gameserver/GameServer.hpp"
#include "ui/screen/TipViews.hpp"
#include "ui/settings/SettingView.hpp"
#include "ui/settings/SupportView.hpp"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace ore {
namespace {

// Records the sound and haptics switches the core service applies.
class SwitchRecorder final : public IServiceScreens {
public:
    // Calls are kept in order as words, so a test can compare the whole sequence at once; the
    // remaining overrides do nothing.
    std::vector<std::string> applied;
    void PushPopup(const std::string&) override {}
    void ShowBackToGameLoadingTransition(std::function<void()>, std::function<void()>, float) override {}
    void CloseBackToGameLoadingTransition() override {}
    void SetSoundMuted(bool muted) override { applied.push_back(muted ? "mute" : "sound"); }
    void SetHapticsEnabled(bool enabled) override { applied.push_back(enabled ? "haptics" : "no haptics"); }
};

// Replaces the outward effects of the settings screens with recorders: applied switches go to the
// recorder, opened links to `opened` and toast texts to `toasts`. Tests then act through taps and
// typing and compare these lists with what the panels show.
class SettingsScreensTest : public test::FeatureScreensTest {
protected:
    void SetUp() override {
        FeatureScreensTest::SetUp();
        recorder = std::make_shared<SwitchRecorder>();
        ServiceScreens::Set(recorder);
        // Returning true reports the link as launched, while nothing leaves the test process.
        plat::ExternalLinks::SetLauncher([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        plat::EventBus::Register<Messages::ToastMsg>(
            [this](const Messages::ToastMsg& m) { toasts.push_back(m.Content); });
    }
    void TearDown() override {
        // The launcher captures this fixture, so it is removed before the fixture is destroyed.
        plat::ExternalLinks::ResetForTests();
        FeatureScreensTest::TearDown();
    }

    static ButtonState StateOf(const plat::Ref<SpriteSwitchButton>& b) { return b->CurrentState(); }
    // No open tip gives an empty string, so a test can expect "" to mean that no tip appeared.
    static std::string OpenTip() {
        auto* tip = plat::PanelKit::FindPanel<InfoTipsView>();
        return tip ? tip->Tips->text : std::string();
    }

    std::shared_ptr<SwitchRecorder> recorder;
    std::vector<std::string> opened, toasts;
};

// Three taps on sound and one on vibration leave both switches off, which differs from the
// defaults. Finding them off after the restart therefore proves that the values were stored and
// not just set to their defaults again.
TEST_F(SettingsScreensTest, SwitchesFollowTheSettingsSaveEachTapAndAreKeptAcrossARestart) {
    auto* view = Open<SettingView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(StateOf(view->SoundBtn), ButtonState::Highlight);  // on by default
    EXPECT_EQ(StateOf(view->VibrationBtn), ButtonState::Highlight);

    Tap(view->SoundBtn);
    EXPECT_FALSE(CommonRepo::SettingsSoundOn());
    // For these buttons Highlight is the on state and Active the off state.
    EXPECT_EQ(StateOf(view->SoundBtn), ButtonState::Active);
    Tap(view->SoundBtn);
    EXPECT_TRUE(CommonRepo::SettingsSoundOn());
    Tap(view->SoundBtn);
    Tap(view->VibrationBtn);
    // Each tap applies exactly one change: sound goes off, on, off, then vibration goes off. An
    // extra call made while opening the screen would also break this comparison.
    EXPECT_EQ(recorder->applied, (std::vector<std::string>{"mute", "sound", "mute", "no haptics"}));

    Tap(view->CloseBtn);
    EXPECT_EQ(plat::PanelKit::FindPanel<SettingView>(), nullptr);
    Restart();
    EXPECT_FALSE(CommonRepo::SettingsSoundOn());
    EXPECT_FALSE(CommonRepo::SettingsVibrationOn());
    // The earlier panel was closed before the restart, so the pointer has to be taken again from
    // the new one.
    view = Open<SettingView>();
    EXPECT_EQ(StateOf(view->SoundBtn), ButtonState::Active);
    EXPECT_EQ(StateOf(view->VibrationBtn), ButtonState::Active);
    // Turning only vibration back on checks that a change from off to on survives a restart too.
    Tap(view->VibrationBtn);
    Restart();
    EXPECT_TRUE(CommonRepo::SettingsVibrationOn());
}

// Both link settings get the same value in each round, so the privacy and the account button must
// follow the same rule. There are three outcomes: a valid link opens, an empty one does nothing,
// and a refused one shows a tip.
TEST_F(SettingsScreensTest, OnlyAbsoluteHttpsLinksAreOpenedAndARefusedOneIsExplained) {
    struct Case {
        const char* url;
        bool opens;
        bool tip;
    };
    // Only the first row opens. The empty link stays silent, and the others are refused for a file
    // scheme, plain http, a space inside an https link, a missing scheme and a script scheme.
    for (const Case& c :
         {Case{"https://orefall.example/privacy", true, false}, Case{"", false, false},
          Case{"file:///etc/passwd", false, true}, Case{"http://orefall.example/p", false, true},
          Case{"https://orefall.example/a b", false, true}, Case{"-oProxyCommand=evil", false, true},
          Case{"javascript:alert(1)", false, true}}) {
        SCOPED_TRACE(c.url);
        opened.clear();
        CommonRepo::Instance().SetValue(CommonRepo::Keys::PrivacyPolicyUrl, std::string(c.url));
        CommonRepo::Instance().SetValue(CommonRepo::Keys::AccountUrl, std::string(c.url));
        auto* view = Open<SettingView>();
        // Get() yields plain pointers of one type, which the braced list needs for its element
        // type to be deduced.
        for (auto* button : {view->PrivacyPolicyBtn.Get(), view->DeleteAcountBtn.Get()}) {
            Tap(button->gameObject());
            EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
            if (c.opens) {
                EXPECT_EQ(opened.back(), c.url);
            }
            EXPECT_EQ(OpenTip(), c.tip ? SettingView::kRefusedLinkTip : "");
            // The tip is dismissed and the record cleared before the second button, so its result
            // can't be mistaken for that of the first.
            if (auto* tip = plat::PanelKit::FindPanel<InfoTipsView>()) Tap(tip->OkBtn);
            opened.clear();
        }
        Tap(view->CloseBtn);
    }
}

// Follows one form through its states: empty, email only, text over the limit, text at the limit,
// and then bad addresses. The text stays valid in the last part, so the address alone causes the
// refusal.
TEST_F(SettingsScreensTest, TheSupportFormCountsItsTextAndRefusesBadInputWithATip) {
    auto* settings = Open<SettingView>();
    Tap(settings->SupportBtn);
    Step();
    auto* view = plat::PanelKit::FindPanel<SupportView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->level(), plat::PanelLevel::Dialog);
    // The button is disabled while a field is still empty. Once both hold text it becomes active
    // even if the content is invalid, because the tap is what explains the problem.
    EXPECT_EQ(view->SupportBtn->CurrentState(), ButtonState::Disabled);
    EXPECT_EQ(TextOf(view->Tips), "0 / 300");

    TypeInto(view->InputFieldEmail, "PLAYER@EXAMPLE.COM");  // capitals pass: the pattern ignores case
    EXPECT_EQ(view->SupportBtn->CurrentState(), ButtonState::Disabled);             // no text yet
    // The length is counted in UTF-16 units: 299 letters plus 2 for the emoji make 301. Counting
    // UTF-8 bytes would give 303, and counting code points 300, which would pass.
    TypeInto(view->InputFieldContent, std::string(299, 'a') + "\xF0\x9F\x98\x80");  // an emoji counts 2
    EXPECT_EQ(TextOf(view->Tips), "301 / 300");
    EXPECT_EQ(view->Tips->color, (plat::Color{1, 0, 0, 1}));
    EXPECT_EQ(view->SupportBtn->CurrentState(), ButtonState::Active);
    Tap(view->SupportBtn);
    EXPECT_EQ(OpenTip(), "Your message is too long. Please shorten it to 300 characters.");
    Tap(plat::PanelKit::FindPanel<InfoTipsView>()->OkBtn);

    Tap(view->InputFieldContent);
    // The preceding tap puts the focus in the text field, and the key reaches it in the next
    // frame. Removing both units of the emoji takes the count from 301 to 299; half an emoji left
    // behind would show 300.
    engine_->InjectEvent([] {
        plat::PlatformEvent e;
        e.kind = plat::PlatformEvent::Kind::KeyDown;
        e.key = plat::Keys::Backspace;
        return e;
    }());
    Step();
    EXPECT_EQ(TextOf(view->Tips), "299 / 300");  // the whole emoji went
    TypeInto(view->InputFieldContent, "b");
    EXPECT_EQ(TextOf(view->Tips), "300 / 300");
    EXPECT_EQ(view->Tips->color, plat::Color::White());

    // The addresses fail in turn for a one-letter ending, no @, two @ signs and a space.
    for (const char* bad :
         {"player@example.c", "player.example.com", "player@@example.com", "pl ayer@ex.com"}) {
        SCOPED_TRACE(bad);
        // Typing adds to the text already there, as the "b" above did, so the previous address
        // must be cleared first.
        view->InputFieldEmail->SetText("");
        TypeInto(view->InputFieldEmail, bad);
        Tap(view->SupportBtn);
        EXPECT_EQ(OpenTip(), "Please describe the problem in detail and enter a valid email address.");
        Tap(plat::PanelKit::FindPanel<InfoTipsView>()->OkBtn);
    }
    EXPECT_TRUE(toasts.empty());  // nothing was sent
}

// Covers both answers to the question: No keeps the form with its text, and Yes closes it.
TEST_F(SettingsScreensTest, ClosingAFilledFormAsksFirstAndAnEmptyOneClosesAtOnce) {
    auto* view = Open<SupportView>(plat::PanelLevel::Dialog);
    TypeInto(view->InputFieldEmail, "a@example.com");
    Tap(view->CloseBtn);
    auto* confirm = plat::PanelKit::FindPanel<ConfirmTipsView>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->Title->text, "LOG OUT");
    Tap(confirm->NoBtn);
    // The same pointer shows that the form stayed open under the question instead of being closed
    // and opened again.
    ASSERT_EQ(plat::PanelKit::FindPanel<SupportView>(), view);
    EXPECT_EQ(view->InputFieldEmail->text(), "a@example.com");
    Tap(view->CloseBtn);
    Tap(plat::PanelKit::FindPanel<ConfirmTipsView>()->YesBtn);
    EXPECT_EQ(plat::PanelKit::FindPanel<SupportView>(), nullptr);

    // A form opened after the discarded one starts empty, so closing it needs no confirmation.
    view = Open<SupportView>(plat::PanelLevel::Dialog);
    EXPECT_EQ(view->InputFieldContent->text(), "");
    Tap(view->CloseBtn);
    EXPECT_EQ(plat::PanelKit::FindPanel<ConfirmTipsView>(), nullptr);
    EXPECT_EQ(plat::PanelKit::FindPanel<SupportView>(), nullptr);
}

// The support message over the real network client to the loopback game server.
class SupportDeliveryTest : public SettingsScreensTest {
protected:
    // The order matters: the server starts first because its origin goes into the configuration,
    // and the old network singletons are destroyed before the new configuration is set and the
    // network layer installed.
    void SetUp() override {
        SettingsScreensTest::SetUp();
        // The process id keeps test processes running at the same time from sharing a file.
        // Removing any leftover ensures that the text found later was written by this test.
        feedbackFile = (std::filesystem::temp_directory_path() /
                        ("orefall-support-" + std::to_string(::getpid()) + ".jsonl"))
                           .string();
        std::filesystem::remove(feedbackFile);
        server = std::make_unique<tools::GameServer>(feedbackFile);
        ASSERT_GT(server->Start(), 0);
        plat::Http::ResetForTests();
        ResetNet();
        auto config = std::make_shared<net::NetworkConfig>();
        config->timeout = 5;
        config->maxConcurrentRequests = 5;
        config->developmentEnv.baseUrl = server->Origin();
        config->apiEndpoints = {{"Login", "/api/login"}, {"Feedback", "/api/feedback"}};
        net::ConfigManager::Instance().networkConfig = config;
        net::NetworkStartup::Install();
    }
    void TearDown() override {
        // The client side is reset while the server still exists, and the file is removed only
        // after the server has gone.
        FeedbackServices::ResetForTests();
        plat::Http::ResetForTests();
        ResetNet();
        server.reset();
        std::filesystem::remove(feedbackFile);
        SettingsScreensTest::TearDown();
    }
    static void ResetNet() {
        // Destroying the three singletons keeps configuration and requests from passing from one
        // test to the next.
        net::NetworkManager::DestroyInstance();
        net::RequestManager::DestroyInstance();
        net::ConfigManager::DestroyInstance();
    }
    // Frames (with the HTTP client polled) until `done` or 10 s of real time.
    bool StepUntil(const std::function<bool()>& done) {
        // The limit uses the real clock because a reply arrives in real time, however fast the
        // frames run. The condition is checked before the limit, so one that already holds
        // succeeds without running a frame.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            plat::Http::Poll();
            Step();
        }
        return true;
    }
    // Both fields are valid (the text has 16 of the 300 units allowed), so a tap on the send
    // button goes on to delivery.
    SupportView* FilledForm() {
        auto* view = Open<SupportView>(plat::PanelLevel::Dialog);
        TypeInto(view->InputFieldEmail, "miner@example.com");
        TypeInto(view->InputFieldContent, "My gems are gone");
        return view;
    }

    std::unique_ptr<tools::GameServer> server;
    std::string feedbackFile;
};

// Sends the same form twice, first against a server told to answer 500 and then against a working
// one. The second attempt types nothing, so it also proves that the kept text can be sent.
TEST_F(SupportDeliveryTest, AMessageReachesTheServerAndThanksThePlayerAndAFailureKeepsTheForm) {
    plat::LogCapture expectedErrors;  // the refused delivery is logged by the request
    // This is a local copy, so a change takes effect only when it is handed back with
    // SetBehaviour.
    auto b = server->Behaviour();
    b.failStatus = 500;
    server->SetBehaviour(b);
    auto* view = FilledForm();
    Tap(view->SupportBtn);
    ASSERT_TRUE(StepUntil([&] { return !toasts.empty(); }));
    EXPECT_EQ(toasts, (std::vector<std::string>{"Request Error: Please try again later."}));
    ASSERT_EQ(plat::PanelKit::FindPanel<SupportView>(), view);  // the form stays, filled
    EXPECT_EQ(view->InputFieldContent->text(), "My gems are gone");

    b.failStatus = 0;
    server->SetBehaviour(b);
    // Without this the next wait would end at once on the toast from the failed attempt.
    toasts.clear();
    Tap(view->SupportBtn);
    ASSERT_TRUE(StepUntil([&] { return !toasts.empty(); }));
    EXPECT_EQ(
        toasts,
        (std::vector<std::string>{"Thanks for the feedback! We will contact you as soon as possible."}));
    EXPECT_EQ(plat::PanelKit::FindPanel<SupportView>(), nullptr);
    // Two taps but one stored message: the attempt answered with 500 is not counted.
    EXPECT_EQ(server->FeedbackCount(), 1);
    // The file is searched as plain text, so the check doesn't depend on how the server arranges
    // its fields.
    std::ifstream in(feedbackFile);
    std::stringstream lines;
    lines << in.rdbuf();
    EXPECT_NE(lines.str().find("miner@example.com"), std::string::npos);
    EXPECT_NE(lines.str().find("My gems are gone"), std::string::npos);
}

}  // namespace
}  // namespace ore
