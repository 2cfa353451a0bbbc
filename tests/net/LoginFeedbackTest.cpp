/*
 * Sends login and feedback requests to the fixture's test server and checks what they leave
 * behind: the clock offset, the stored links, the feedback file and the log. Replies arrive only
 * while the test pumps, so the tests send, pump until a callback or the server's counters show the
 * end, and then assert. To change a reply, a test takes a copy of the server's behaviour, edits it
 * and sets it back. Some tests use the request models directly; others go through the service
 * factories after NetworkStartup::Install(), where replies and errors have simpler types.
 */
#include "tests/net/NetFixture.hpp"

#include <fstream>

#include "net/NetworkStartup.hpp"
#include "net/models/FeedbackRM.hpp"
#include "net/models/LoginRM.hpp"
#include "state/FeedbackServices.hpp"

namespace ore::test {
namespace {

using net::ApiError;

TEST_F(NetTest, LoginSetsTheClockOffsetAndStoresTheLinks) {
    auto b = server->Behaviour();
    b.fixedTime = kStart + 3600;
    server->SetBehaviour(b);
    // Installed before sending, since the offset checked through GT depends on it.
    NetworkServices::InstallServerTimeSource();
    int successes = 0, errors = 0;
    int64_t offsetSeenBySuccess = 0;
    auto login = std::make_shared<net::LoginRM>();
    login->OnSuccess = [&](const auto& reply) {
        ++successes;
        offsetSeenBySuccess = GT::ServerTimeOffset();  // the model's hook ran first
        EXPECT_EQ(reply.data->absoluteNowTime, kStart + 3600);
    };
    login->OnError = [&](const ApiError&) { ++errors; };
    login->Send();
    // Errors count too, so a failed request ends the wait at once and is reported by the checks
    // below.
    ASSERT_TRUE(PumpUntil([&] { return successes + errors > 0; }));
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(offsetSeenBySuccess, 3600);
    EXPECT_EQ(GT::Now(), kStart + 3600);
    EXPECT_EQ(CommonRepo::StoreUrl(), b.storeUrl);
    EXPECT_EQ(CommonRepo::PrivacyPolicyUrl(), b.privacyPolicyUrl);
    EXPECT_EQ(CommonRepo::AccountUrl(), b.accountUrl);
    // After the restart the values have to come from storage, which shows that login itself saved
    // them.
    Restart();  // saved at once
    EXPECT_EQ(CommonRepo::LastServerTime(), kStart + 3600);
    EXPECT_EQ(CommonRepo::AccountUrl(), b.accountUrl);
}

TEST_F(NetTest, LoginOffsetHasADeadBandOfThirtySeconds) {
    NetworkServices::InstallServerTimeSource();
    // A difference of 29 seconds is ignored, 30 already counts, and the sign is kept. The last
    // case also shows that offsets replace each other: added to the earlier 30, -45 would give
    // -15.
    for (const auto& [ahead, offset] : {std::pair{29, 0}, {30, 30}, {-45, -45}}) {
        auto b = server->Behaviour();
        b.fixedTime = kStart + ahead;
        server->SetBehaviour(b);
        bool done = false;
        auto login = std::make_shared<net::LoginRM>();
        login->OnSuccess = [&](const auto&) { done = true; };
        login->OnError = [&](const ApiError&) { done = true; };
        login->Send();
        ASSERT_TRUE(PumpUntil([&] { return done; }));
        EXPECT_EQ(GT::ServerTimeOffset(), offset) << ahead;
    }
}

TEST_F(NetTest, TheLoginBodyCarriesTheCommonBlockOneBased) {
    // Captured through the log of the request data (with the device id masked).
    plat::LogCapture log;
    bool done = false;
    auto login = std::make_shared<net::LoginRM>();
    login->OnSuccess = [&](const auto&) { done = true; };
    login->OnError = [&](const ApiError&) { done = true; };
    login->Send();
    ASSERT_TRUE(PumpUntil([&] { return done; }));
    std::string data;
    // The marker " 数据: " is 9 bytes long in UTF-8: two characters of 3 bytes, a colon and two
    // spaces. If several entries match, the last one is used.
    for (const auto& e : log.Entries())
        if (e.message.find(" 数据: ") != std::string::npos)
            data = e.message.substr(e.message.find(" 数据: ") + 9);
    // The logged JSON is followed by a closing colour tag, which would make the parse fail.
    data = data.substr(0, data.rfind("</color>"));
    // ordered_json keeps the keys as they were sent; the plain json type would sort them and the
    // order check would mean nothing.
    auto body = nlohmann::ordered_json::parse(data);
    std::vector<std::string> keys;
    for (auto it = body.begin(); it != body.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys,
              (std::vector<std::string>{"deviceUniqueIdentifier", "packageName", "version", "installVersion",
                                        "gameLanguage", "chapter", "level", "registrationTime",
                                        "timeSinceRegistration", "totalGameLength", "pid"}));
    EXPECT_EQ(body["chapter"], 1);
    EXPECT_EQ(body["level"], 1);
    EXPECT_EQ(body["pid"], 507);
    EXPECT_EQ(body["packageName"], "orefall.test");
    EXPECT_EQ(body["deviceUniqueIdentifier"], "***");
}

TEST_F(NetTest, FeedbackIsSentStoredAndKeptOutOfTheLog) {
    // The capture has to exist before Send(), or entries written while sending would escape the
    // checks at the end.
    plat::LogCapture log;
    int successes = 0, errors = 0;
    auto feedback = std::make_shared<net::FeedbackRM>();
    feedback->RequestData = net::FeedbackRMRequestData{};
    feedback->RequestData->email = "player@example.com";
    feedback->RequestData->text = "The cannon is stuck";
    feedback->OnSuccess = [&](const auto&) { ++successes; };
    feedback->OnError = [&](const ApiError&) { ++errors; };
    feedback->Send();
    ASSERT_TRUE(PumpUntil([&] { return successes + errors > 0; }));
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(errors, 0);
    // The server's file holds one JSON object per line, so the first line is this request.
    std::ifstream in(feedbackFile);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    auto stored = nlohmann::json::parse(line);
    EXPECT_EQ(stored["email"], "player@example.com");
    EXPECT_EQ(stored["text"], "The cannon is stuck");
    // The test never sets the device id; it is added to the request along the way.
    EXPECT_EQ(stored["deviceUniqueIdentifier"], "device-1");
    for (const auto& e : log.Entries()) {
        EXPECT_EQ(e.message.find("player@example.com"), std::string::npos) << e.message;
        EXPECT_EQ(e.message.find("cannon is stuck"), std::string::npos) << e.message;
        EXPECT_EQ(e.message.find("orefall-test"), std::string::npos) << e.message;  // header values stay out
    }
}

TEST_F(NetTest, TheStatesLoginRunsOverTheServerAndNeverCallsADroppedRequest) {
    net::NetworkStartup::Install();
    NetworkServices::InstallServerTimeSource();
    auto b = server->Behaviour();
    b.fixedTime = kStart + 600;
    server->SetBehaviour(b);
    int successes = 0, errors = 0;
    auto login = NetworkServices::NewLogin();
    login->OnSuccess = [&](const LoginReply& reply) {
        ++successes;
        EXPECT_EQ(reply.ServerTime, kStart + 600);
    };
    login->OnError = [&](const std::string&) { ++errors; };
    login->Send();
    ASSERT_TRUE(PumpUntil([&] { return successes + errors > 0; }));
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(GT::ServerTimeOffset(), 600);

    auto dropped = NetworkServices::NewLogin();
    dropped->OnSuccess = [&](const LoginReply&) { ++successes; };
    dropped->OnError = [&](const std::string&) { ++errors; };
    dropped->Send();
    // Gives up the test's only handle while the request is still under way.
    dropped.reset();
    // No callback will come to wait for, so the end is read from the server's login count, 2 with
    // the first login, and from the manager having nothing left running.
    ASSERT_TRUE(PumpUntil(
        [&] { return server->LoginCount() == 2 && net::RequestManager::Instance().RunningCount() == 0; }));
    // Leaves time for a late callback to show up before the counts are compared with those of the
    // first login.
    PumpFor(0.1);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(errors, 0);
}

}  // namespace
}  // namespace ore::test

namespace ore::test {
namespace {

TEST_F(NetTest, TheSupportScreensFeedbackReachesTheServer) {
    net::NetworkStartup::Install();
    int successes = 0;
    std::string error;
    auto feedback = FeedbackServices::NewFeedback();
    feedback->Email = "a@example.com";
    feedback->Text = "hello";
    feedback->OnSuccess = [&] { ++successes; };
    feedback->OnError = [&](const std::string& e) { error = e; };
    feedback->Send();
    ASSERT_TRUE(PumpUntil([&] { return successes > 0 || !error.empty(); }));
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(server->FeedbackCount(), 1);
    auto b = server->Behaviour();
    b.failStatus = 500;
    server->SetBehaviour(b);
    // The same object is sent a second time, now against status 500, and the error that arrives is
    // the text meant for the player.
    feedback->Send();
    ASSERT_TRUE(PumpUntil([&] { return !error.empty(); }));
    EXPECT_EQ(error, "服务器错误，请稍后重试");
    // The factory is shared by the whole process, so it is reset for the tests that follow.
    FeedbackServices::ResetForTests();
}

}  // namespace
}  // namespace ore::test
