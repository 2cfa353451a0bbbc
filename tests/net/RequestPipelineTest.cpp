/*
 * Sends requests through NetworkManager and RequestManager, polls the HTTP client until the
 * callbacks have run, then checks their number, codes and texts. Most tests talk to the loopback
 * game server; those on error texts and reply envelopes install a scripted client whose answers
 * arrive on a Poll. UseSettings discards the network singletons, so a test picks its settings
 * before it posts, and counts of running or waiting requests start from nothing. Errors found
 * before anything is sent reach the callback inside the Post call, so those tests check without
 * polling.
 */
#include "tests/net/NetFixture.hpp"

#include <fstream>

#include "net/models/FeedbackRM.hpp"
#include "net/models/LoginRM.hpp"
#include "tests/support/ScriptedHttpClient.hpp"

namespace ore::test {
namespace {

using net::ApiError;
using net::ApiResponse;
using net::CommonRMResponseData;
using net::NetworkManager;
using net::RequestManager;

// Successes and errors are counted apart, not kept as a flag, so a request that reports twice or
// both ways shows up in Total().
struct Outcome {
    int successes = 0;
    int errors = 0;
    ApiError error;
    int Total() const { return successes + errors; }
};

// Posts an empty body to an endpoint and records what comes back.
std::shared_ptr<Outcome> PostTo(const std::string& key, std::vector<int>* order = nullptr, int tag = 0,
                                int priority = 0) {
    // The callbacks share ownership, so a reply that comes after the caller has dropped its
    // pointer still writes to live memory. `order` is a plain pointer: its vector must outlive the
    // request.
    auto outcome = std::make_shared<Outcome>();
    NetworkManager::Instance().Post<net::CommonRMRequestData, CommonRMResponseData>(
        key, net::CommonRMRequestData{},
        [outcome, order, tag](const ApiResponse<CommonRMResponseData>&) {
            ++outcome->successes;
            // Only successes are recorded, so a failed request leaves the list short and a wait on
            // its size times out.
            if (order) order->push_back(tag);
        },
        [outcome](const ApiError& e) {
            ++outcome->errors;
            outcome->error = e;
        },
        priority);
    return outcome;
}

TEST_F(NetTest, TheLimitHoldsWithManyRequestsInFlightAndNoneIsLost) {
    auto b = server->Behaviour();
    b.delayMs = 200;
    server->SetBehaviour(b);
    std::vector<std::shared_ptr<Outcome>> outcomes;
    for (int i = 0; i < 12; ++i) outcomes.push_back(PostTo("Feedback"));
    // Nothing has been polled yet, so these counts come from Post alone: it starts requests until
    // the limit of 5 is reached and queues the other 12 - 5 = 7.
    EXPECT_EQ(RequestManager::Instance().RunningCount(), 5u);
    EXPECT_EQ(RequestManager::Instance().WaitingCount(), 7u);
    // PumpUntil tests its condition before the first poll, so this is 5 from the start; the check
    // for exactly 5 below fails if a later sample is higher.
    size_t most = 0;
    ASSERT_TRUE(PumpUntil([&] {
        most = std::max(most, RequestManager::Instance().RunningCount());
        // Total() counts errors too, so a failed request ends the wait and is reported by the
        // success check below, not as a time-out.
        for (auto& o : outcomes)
            if (o->Total() == 0) return false;
        return true;
    }));
    EXPECT_EQ(most, 5u);
    for (auto& o : outcomes) EXPECT_EQ(o->successes, 1);
    EXPECT_EQ(RequestManager::Instance().RunningCount(), 0u);
    EXPECT_EQ(RequestManager::Instance().WaitingCount(), 0u);
}

TEST_F(NetTest, WaitingRequestsStartLowestPriorityFirst) {
    UseSettings(Settings(server->Origin(), 5, 1));
    auto b = server->Behaviour();
    b.delayMs = 100;
    server->SetBehaviour(b);
    std::vector<int> order;
    // With a limit of 1 this request takes the only slot at once, whatever its priority. The
    // others wait as 3, 1, 2 and must leave the queue as 1, 2, 3; each tag equals its priority, so
    // the order can be read off directly.
    auto first = PostTo("Feedback", &order, 0);
    auto three = PostTo("Feedback", &order, 3, 3);
    auto one = PostTo("Feedback", &order, 1, 1);
    auto two = PostTo("Feedback", &order, 2, 2);
    ASSERT_TRUE(PumpUntil([&] { return order.size() == 4; }));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(NetTest, ALimitBelowOneIsRaisedToOne) {
    plat::LogCapture log;
    UseSettings(Settings(server->Origin(), 5, 0));
    // This first use after UseSettings creates the scheduler, which reads the limit of 0 and
    // warns. The warning can therefore only be counted after this line.
    EXPECT_EQ(RequestManager::Instance().MaxConcurrentRequests(), 1);
    EXPECT_EQ(log.Count(plat::LogLevel::Warning), 1);
    auto outcome = PostTo("Login");
    ASSERT_TRUE(PumpUntil([&] { return outcome->Total() == 1; }));
}

TEST_F(NetTest, EveryFailureEndsInExactlyOneErrorCallbackAndPlayGoesOn) {
    // Starting and stopping a second server yields a port that was just free and now has no
    // listener, so connecting to it is refused.
    tools::GameServer stopped(feedbackFile);
    const int deadPort = stopped.Start();
    stopped.Stop();
    struct Case {
        const char* name;
        std::function<void(tools::GameServerBehaviour&)> behave;
        // Empty means the live server; only the refused case has its own address.
        std::string base;
        int code;
        // Compared as a prefix, because transport failures append their own detail after "[Error]
        // ".
        std::string message;
    };
    // Codes tell where a request failed: -2 for no usable reply, 3 for a reply that can't be
    // parsed, 2 for a reply that reports failure, otherwise the HTTP status. The time-out row
    // works because its 2500 ms delay exceeds the 1 s timeout set in the loop.
    const std::vector<Case> cases = {
        {"time-out", [](auto& b) { b.delayMs = 2500; }, "", -2, "请求处理异常"},
        {"refused", [](auto&) {}, "http://127.0.0.1:" + std::to_string(deadPort), -2,
         "请求响应状态异常:[Error] "},
        {"closed connection", [](auto& b) { b.closeConnection = true; }, "", -2, "请求响应状态异常:[Error] "},
        {"malformed reply", [](auto& b) { b.malformed = true; }, "", 3, "数据解析错误，请稍后重试"},
        {"no server time", [](auto& b) { b.noServerTime = true; }, "", 3, "数据解析错误，请稍后重试"},
        {"server says no", [](auto& b) { b.businessFailure = true; }, "", 2, "响应结果失败"},
        {"server error", [](auto& b) { b.failStatus = 503; }, "", 503, "服务器错误，请稍后重试"},
        {"unauthorised", [](auto& b) { b.failStatus = 401; }, "", 401, "身份验证失败，请重新登录"},
    };
    // Both values are fixed once before the loop, so a change made by one failed login also shows
    // in the cases after it.
    GT::SetServerTimeOffset(120);
    const int64_t storedTime = CommonRepo::LastServerTime();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh value per case, so a switch set by one case does not carry over to the next.
        tools::GameServerBehaviour b;
        c.behave(b);
        server->SetBehaviour(b);
        UseSettings(Settings(c.base.empty() ? server->Origin() : c.base, /*timeout=*/1));
        int successes = 0, errors = 0;
        ApiError error;
        auto sent = std::make_shared<net::LoginRM>();
        sent->OnSuccess = [&](const auto&) { ++successes; };
        sent->OnError = [&](const ApiError& e) {
            ++errors;
            error = e;
        };
        sent->Send();
        sent.reset();  // the pipeline keeps the model alive
        ASSERT_TRUE(PumpUntil([&] { return successes + errors > 0; }));
        // The wait above stops at the first callback; without this extra polling a second one
        // would go unnoticed.
        PumpFor(0.1);
        EXPECT_EQ(successes, 0);
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(error.code, c.code);
        EXPECT_EQ(error.message.substr(0, c.message.size()), c.message);
        EXPECT_EQ(GT::ServerTimeOffset(), 120);  // a failed login changes nothing
        EXPECT_EQ(CommonRepo::LastServerTime(), storedTime);
        EXPECT_EQ(RequestManager::Instance().RunningCount(), 0u);
    }
    // The game goes on: the next call succeeds.
    server->SetBehaviour({});
    // Also replaces the 1 s timeout and whatever address the last case used.
    UseSettings(Settings(server->Origin()));
    auto outcome = PostTo("Feedback");
    ASSERT_TRUE(PumpUntil([&] { return outcome->Total() == 1; }));
    EXPECT_EQ(outcome->successes, 1);
}

TEST_F(NetTest, WithoutSettingsOrEndpointTheCallerStillHearsOnce) {
    UseSettings(nullptr);
    auto missing = PostTo("Login");
    EXPECT_EQ(missing->errors, 1);  // at once: nothing could be sent
    EXPECT_EQ(missing->error.code, -2);
    EXPECT_EQ(missing->error.message, "请求处理异常");
    UseSettings(Settings(server->Origin()));
    // A key that isn't configured shares code -2 with missing settings, while an empty key has its
    // own code and text. Neither may occupy a slot, as the running count confirms.
    auto unknown = PostTo("Nowhere");
    auto empty = PostTo("");
    EXPECT_EQ(unknown->errors, 1);
    EXPECT_EQ(unknown->error.code, -2);
    EXPECT_EQ(empty->errors, 1);
    EXPECT_EQ(empty->error.code, -1);
    EXPECT_EQ(empty->error.message, "端点键不能为空");
    EXPECT_EQ(RequestManager::Instance().RunningCount(), 0u);
}

TEST_F(NetTest, TestingAndProductionServersAreReachedOverHttpsOnly) {
    for (auto environment : {net::EnvironmentType::Testing, net::EnvironmentType::Production}) {
        auto config = Settings(server->Origin());
        config->environment = environment;
        // The active environment gets a plain http address that really answers, so an error can
        // only come from the scheme rule. The login count of 0 then shows that no request got out.
        config->testingEnv.baseUrl = config->productionEnv.baseUrl = server->Origin();
        UseSettings(config);
        auto outcome = PostTo("Login");
        EXPECT_EQ(outcome->errors, 1);
        EXPECT_EQ(outcome->error.code, -2);
    }
    EXPECT_EQ(server->LoginCount(), 0);
}

// Error texts and the query string, over the scripted client.
TEST_F(NetTest, GetAndPostMapErrorsToThePlayersTextAndEncodeTheQuery) {
    auto scripted = std::make_shared<plat::ScriptedHttpClient>();
    plat::Http::Install(scripted);
    auto config = Settings("http://127.0.0.1:9");
    config->apiEndpoints.push_back({"Query", "/q?x=1"});
    UseSettings(config);
    // GET has one text for the 4xx rows, while POST has its own for 400, 401 and 404. For other
    // 4xx codes POST shows the reason phrase, or the network text if that is empty: 402 gives
    // "Payment Required" or the network text. A 400 with reason "Bad" still gets the fixed text.
    const struct {
        long status;
        std::string reason, get, post;
    } cases[] = {{400, "Bad", "请求错误，请检查您的请求参数", "请求参数错误，请检查您的输入"},
                 {401, "", "请求错误，请检查您的请求参数", "身份验证失败，请重新登录"},
                 {402, "Payment Required", "请求错误，请检查您的请求参数", "Payment Required"},
                 {402, "", "请求错误，请检查您的请求参数", "网络错误，请检查您的网络连接"},
                 {404, "", "请求错误，请检查您的请求参数", "请求的资源不存在"},
                 {500, "", "服务器错误，请稍后重试", "服务器错误，请稍后重试"}};
    for (const auto& c : cases) {
        scripted->On("http://127.0.0.1:9/", plat::ScriptedHttpClient::Status(c.status, "body", c.reason));
        ApiError got, posted;
        NetworkManager::Instance().Get<net::NoData>("Login", {}, {}, [&](const ApiError& e) { got = e; });
        auto post = PostTo("Login");
        // Delivers both answers, so `got` and `posted` are still in scope when the callbacks
        // write.
        plat::Http::Poll();
        EXPECT_EQ(got.message, c.get) << c.status;
        EXPECT_EQ(post->error.message, c.post) << c.status;
        EXPECT_EQ(post->error.code, c.status);
        EXPECT_EQ(post->error.rawError, "body");
    }
    NetworkManager::Instance().Get<net::NoData>("Login", {{"a key", "x&y"}}, {}, {});
    NetworkManager::Instance().Get<net::NoData>("Query", {{"k", "v"}}, {}, {});
    // Requests are recorded when sent, so no poll is needed. The loop's requests are in the list
    // too, hence the indexing from the end. "&" inside a value becomes %26 so it can't split the
    // query, and a path that already has "?" is continued with "&".
    const auto& sent = scripted->Requests();
    EXPECT_EQ(sent[sent.size() - 2].request.url, "http://127.0.0.1:9/api/login?a%20key=x%26y");
    EXPECT_EQ(sent.back().request.url, "http://127.0.0.1:9/q?x=1&k=v");
}

TEST_F(NetTest, ReplyEnvelopes) {
    auto scripted = std::make_shared<plat::ScriptedHttpClient>();
    plat::Http::Install(scripted);
    UseSettings(Settings("http://127.0.0.1:9"));
    struct Got {
        int ok = 0, err = 0;
        ApiResponse<CommonRMResponseData> reply;
        ApiError error;
    };
    // Runs one whole exchange: script the body, post, poll once, return what was heard.
    auto send = [&](const std::string& body, std::function<void()> throwInSuccess = {}) {
        scripted->On("http://127.0.0.1:9/", plat::ScriptedHttpClient::Ok(body));
        auto got = std::make_shared<Got>();
        auto id = NetworkManager::Instance().Post<net::CommonRMRequestData, CommonRMResponseData>(
            "Login", std::nullopt,
            [got, throwInSuccess](const auto& r) {
                ++got->ok;
                got->reply = r;
                // Thrown after the success is counted, so the throwing case shows one success and
                // one error.
                if (throwInSuccess) throwInSuccess();
            },
            [got](const ApiError& e) {
                ++got->err;
                got->error = e;
            });
        plat::Http::Poll();
        // Request ids are generated, so a match with the id Post returned is replaced by a fixed
        // word the tests can compare.
        got->reply.requestId = got->reply.requestId == id ? "local" : got->reply.requestId;
        return got;
    };
    // The id in the body is "server", yet the reply must carry the local one.
    auto ok = send(R"({"success":true,"requestId":"server","data":{"success":true,"code":7}})");
    EXPECT_EQ(ok->ok, 1);
    EXPECT_EQ(ok->reply.requestId, "local");
    EXPECT_EQ(ok->reply.data->code, 7);
    auto noSuccess = send(R"({"data":{}})");
    EXPECT_EQ(noSuccess->err, 1);
    EXPECT_EQ(noSuccess->error.code, 2);
    EXPECT_EQ(noSuccess->error.rawError, R"({"data":{}})");
    // A body of blanks counts as a success without data, with message and code filled in.
    auto blank = send("  ");
    EXPECT_EQ(blank->ok, 1);
    EXPECT_FALSE(blank->reply.data);
    EXPECT_EQ(blank->reply.message, "Success");
    EXPECT_EQ(blank->reply.code, 200);
    // An exception from the success callback is passed to the error callback with code 3, the same
    // code as a parse failure, so here both callbacks run.
    auto throwing = send(R"({"success":true})", [] { throw std::runtime_error("screen gone"); });
    EXPECT_EQ(throwing->ok, 1);
    EXPECT_EQ(throwing->err, 1);
    EXPECT_EQ(throwing->error.code, 3);
}

}  // namespace
}  // namespace ore::test
