/*
 * Drives the HTTP client against a real server on the loopback address, and checks the rules about
 * which URLs may be used without any network. Requests are started on the test's thread, and their
 * callbacks run from Poll, so each test sends, then polls until the outcome it waits for has
 * arrived. A gate shared with the server holds one route back, which gives the tests for timeouts,
 * aborts and cancellation a request that is still under way. Downloads add a folder per test, and
 * a stub client shows how the global service is polled once per frame.
 */
#include "platform/core/FrameHooks.hpp"
#include "platform/http/Http.hpp"
#include "platform/http/HttpClient.hpp"
#include "platform/http/UrlPolicy.hpp"

#include "tests/platform/http/LoopbackServer.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>

namespace plat {
namespace {

using namespace std::chrono_literals;
using test::LoopbackServer;

// Polls until the predicate holds (at most `limit`), as a frame loop would.
template <typename Pred>
bool PollUntil(IHttpClient& client, Pred pred, std::chrono::milliseconds limit = 5000ms) {
    // A steady clock, since a change of the system time must not shorten or stretch the limit.
    const auto end = std::chrono::steady_clock::now() + limit;
    // The predicate is asked before the first poll, so a condition that already holds costs
    // nothing.
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) return false;
        client.Poll(10);
    }
    return true;
}

// One request to completion; the response, or nothing when it did not end in time.
std::optional<HttpResponse> Exchange(IHttpClient& client, HttpRequest request) {
    // Stays empty when no callback came within the limit, so callers assert on it before reading
    // the response.
    std::optional<HttpResponse> result;
    client.Send(std::move(request), [&](const HttpResponse& r) { result = r; });
    PollUntil(client, [&] { return result.has_value(); });
    return result;
}

// Makes the slow route wait until the test lets it go (or a second passes), so server shutdown stays quick.
struct Gate {
    // Atomic because the test's thread opens the gate while a server thread is waiting on it.
    std::atomic<bool> open{false};
    void Wait() {
        // At most 200 * 5 ms = 1 s, so a test that never opens the gate cannot hang the server.
        for (int i = 0; i < 200 && !open; ++i) std::this_thread::sleep_for(5ms);
    }
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Reply", "yes");
            res.set_content("hello body", "text/plain");
        });
        server.server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // Joins what arrived into one text, so a single comparison covers the headers and the
            // body.
            const std::string reply = req.get_header_value("Content-Type") + "|" +
                                      req.get_header_value("X-Token") + "|" +
                                      req.get_header_value("X-Other") + "|" + req.body;
            res.set_content(reply, "text/plain");
        });
        server.server.Get("/status/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
            // The route's pattern lets only digits through to the conversion.
            res.status = std::stoi(req.matches[1]);
            res.set_content("failure " + std::string(req.matches[1]), "text/plain");
        });
        server.server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            gate.Wait();
            res.set_content("late", "text/plain");
        });
        server.server.Get("/file", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(100000, 'x'), "application/octet-stream");
        });
        server.Start();
    }
    // Runs before the members are destroyed, so a handler still in the slow route returns at once
    // and does not hold up the server's shutdown.
    void TearDown() override { gate.open = true; }

    // Members are destroyed in reverse order: first the client, then the server, and last the
    // gate, which the server's slow route still uses. Keep the gate declared before the server.
    Gate gate;
    LoopbackServer server;
    HttpClient client;
};

TEST_F(HttpClientTest, GetReturnsStatusBodyAndHeaders) {
    auto r = Exchange(client, HttpRequest::Get(server.Url("/hello")));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->error, HttpError::None);
    EXPECT_TRUE(r->Received());
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->statusMessage, "OK");
    EXPECT_EQ(r->body, "hello body");
    // The server sent X-Reply; header names are looked up without regard to case.
    EXPECT_EQ(r->Header("x-reply"), "yes");
    EXPECT_EQ(r->bytesReceived, 10);
    EXPECT_EQ(client.ActiveCount(), 0u);
}

TEST_F(HttpClientTest, PostSendsJsonBodyAndHeaders) {
    // The non-ASCII name has to come back byte for byte.
    auto request = HttpRequest::PostJson(server.Url("/echo"), R"({"name":"矿工","n":1})");
    request.SetHeader("X-Token", "abc");
    request.headers.emplace_back("X-Other", "two");
    request.SetHeader("x-token", "replaced");  // same name, other case: replaces
    auto r = Exchange(client, request);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->error, HttpError::None);
    EXPECT_EQ(r->body, R"(application/json; charset=utf-8|replaced|two|{"name":"矿工","n":1})");
}

TEST_F(HttpClientTest, StatusOutsideSuccessIsAnHttpErrorWithTheResponse) {
    struct Case {
        int status;
        const char* message;
    } cases[] = {{404, "Not Found"}, {500, "Internal Server Error"}, {401, "Unauthorized"}};
    for (const auto& c : cases) {
        auto r = Exchange(client, HttpRequest::Get(server.Url("/status/" + std::to_string(c.status))));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->error, HttpError::Http) << c.status;
        EXPECT_TRUE(r->Received());
        EXPECT_EQ(r->status, c.status);
        EXPECT_EQ(r->statusMessage, c.message);
        EXPECT_EQ(r->body, "failure " + std::to_string(c.status));
    }
    // Not modified counts as success although it lies outside the 200s; 300 does not.
    EXPECT_TRUE(IsSuccessStatus(304));
    EXPECT_FALSE(IsSuccessStatus(300));
}

TEST_F(HttpClientTest, BodyOverTheLimitIsATransportFailure) {
    auto request = HttpRequest::Get(server.Url("/file"));
    // The route sends 100000 bytes, a hundred times the limit. None of the body is handed over,
    // not even the part that would have fitted.
    request.maxBodyBytes = 1000;
    auto r = Exchange(client, request);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->error, HttpError::Transport);
    EXPECT_TRUE(r->body.empty());
}

TEST_F(HttpClientTest, TimeOutEndsTheRequestAsTimeout) {
    auto request = HttpRequest::Get(server.Url("/slow"));
    // Far below the second for which the gate can hold the route, so the client gives up long
    // before the server answers.
    request.timeoutSeconds = 0.2;
    const auto start = std::chrono::steady_clock::now();
    auto r = Exchange(client, request);
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(r);
    EXPECT_EQ(r->error, HttpError::Timeout);
    EXPECT_FALSE(r->Received());
    EXPECT_EQ(r->status, 0);
    EXPECT_FALSE(r->errorMessage.empty());
    // An upper bound under the gate's full second shows that the timeout ended the request, not
    // the late reply.
    EXPECT_LT(took, 900ms);
}

TEST_F(HttpClientTest, AbortReportsAbortedOnceAtTheNextPoll) {
    int calls = 0;
    HttpResponse last;
    HttpHandle h = client.Send(HttpRequest::Get(server.Url("/slow")), [&](const HttpResponse& r) {
        ++calls;
        last = r;
    });
    client.Poll(20);
    EXPECT_TRUE(h.IsActive());
    h.Abort();
    EXPECT_EQ(calls, 0);  // never from inside Abort
    // The handle is inactive and the client's count drops at once; only the callback waits for the
    // next poll.
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(client.ActiveCount(), 0u);
    client.Poll(0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(last.error, HttpError::Aborted);
    // The request has already ended, so a second abort must not report again.
    h.Abort();
    gate.open = true;
    // With the gate open the server's late reply could arrive now; these polls give it the chance
    // to show up as a second call.
    for (int i = 0; i < 5; ++i) client.Poll(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, CancelledScopedAndOrphanedRequestsNeverCallBack) {
    int calls = 0;
    auto count = [&](const HttpResponse&) { ++calls; };
    HttpHandle cancelled = client.Send(HttpRequest::Get(server.Url("/hello")), count);
    cancelled.Cancel();
    { ScopedHttpHandle scoped(client.Send(HttpRequest::Get(server.Url("/hello")), count)); }
    HttpHandle orphan;
    {
        HttpClient shortLived;
        orphan = shortLived.Send(HttpRequest::Get(server.Url("/hello")), count);
        // The client is destroyed right after this poll with the request not waited for, so its
        // callback must be dropped with it.
        shortLived.Poll(5);
    }
    EXPECT_FALSE(orphan.IsActive());
    orphan.Abort();  // the client is gone: harmless
    int delivered = 0;
    client.Send(HttpRequest::Get(server.Url("/hello")), [&](const HttpResponse&) { ++delivered; });
    // A later request to the same server runs to its end, which gives the cancelled ones time to
    // call back if they were going to.
    ASSERT_TRUE(PollUntil(client, [&] { return delivered == 1; }));
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, ACallbackMaySendAndCancelOtherRequests) {
    std::vector<std::string> order;
    HttpHandle second;
    client.Send(HttpRequest::Get(server.Url("/hello")), [&](const HttpResponse&) {
        order.push_back("first");
        // The handle is assigned further down, yet it is set by the time this runs: Send never
        // calls back by itself, only a poll does.
        second.Cancel();
        client.Send(HttpRequest::Get(server.Url("/status/500")),
                    [&](const HttpResponse& r) { order.push_back("third " + std::to_string(r.status)); });
    });
    second = client.Send(HttpRequest::Get(server.Url("/slow")),
                         [&](const HttpResponse&) { order.push_back("second"); });
    ASSERT_TRUE(PollUntil(client, [&] { return order.size() >= 2; }));
    // Had the cancel not worked, the slow route would now answer and add "second" to the order.
    gate.open = true;
    for (int i = 0; i < 5; ++i) client.Poll(10);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "third 500"}));
}

TEST(HttpClientFailures, ConnectionRefusedIsConnect) {
    int port = 0;
    {
        // A started and stopped server yields a port number that was free a moment ago, instead of
        // a fixed one that may be in use.
        LoopbackServer closed;
        closed.Start();
        port = closed.Port();
    }  // nothing listens there any more
    HttpClient client;
    auto r = Exchange(client, HttpRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/x"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->error, HttpError::Connect);
    EXPECT_FALSE(r->errorMessage.empty());
}

TEST(HttpClientFailures, UnsafeRequestsAreRefusedWithoutSending) {
    const char* urls[] = {
        "http://example.com/api",  // plain http to a remote host
        "http://10.0.0.1/api",    "ftp://127.0.0.1/file", "file:///etc/passwd", "not a url",
    };
    HttpClient client;
    for (const char* url : urls) {
        int calls = 0;
        HttpResponse got;
        HttpHandle h = client.Send(HttpRequest::Get(url), [&](const HttpResponse& r) {
            ++calls;
            got = r;
        });
        // A refusal follows the same path as any other outcome: the handle is active until the
        // next poll delivers it, so callers need no special case.
        EXPECT_EQ(calls, 0) << url;  // not from inside Send
        EXPECT_TRUE(h.IsActive());
        client.Poll(0);
        EXPECT_EQ(calls, 1) << url;
        EXPECT_EQ(got.error, HttpError::Refused) << url;
    }
    auto injected = HttpRequest::Get("http://127.0.0.1:1/x");
    // A line break in the value would begin a header of its own on the wire, so the whole request
    // is refused.
    injected.SetHeader("X-Name", "a\r\nX-Evil: 1");
    auto r = Exchange(client, injected);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->error, HttpError::Refused);
}

TEST(UrlPolicy, LoopbackHostsAndSchemes) {
    EXPECT_TRUE(IsLoopbackHost("localhost"));
    EXPECT_TRUE(IsLoopbackHost("127.0.0.1"));
    // The whole 127 block is loopback, not just its first address.
    EXPECT_TRUE(IsLoopbackHost("127.8.9.10"));
    EXPECT_TRUE(IsLoopbackHost("[::1]"));
    EXPECT_FALSE(IsLoopbackHost("128.0.0.1"));
    // The name must match as a whole; beginning with localhost is not enough.
    EXPECT_FALSE(IsLoopbackHost("localhost.example.com"));
    EXPECT_FALSE(IsLoopbackHost("192.168.1.1"));
    EXPECT_EQ(CheckUrlAllowed("https://api.example.com/v1/login"), "");
    EXPECT_EQ(CheckUrlAllowed("http://localhost:8080/login"), "");
    EXPECT_EQ(CheckUrlAllowed("http://[::1]:8080/login"), "");
    EXPECT_NE(CheckUrlAllowed("http://api.example.com/v1/login"), "");
}

TEST(UrlPolicy, ExternalLinksAreAbsoluteHttpsWithAHostAndNothingElse) {
    EXPECT_EQ(CheckExternalLink("https://store.example.com/app?id=7"), "");
    EXPECT_EQ(CheckExternalLink("HTTPS://store.example.com/"), "");
    // The prefix is 18 characters long, so this link has exactly 2048, the longest accepted; the
    // last check of the test has one more.
    EXPECT_EQ(CheckExternalLink("https://x.example/" + std::string(2048 - 18, 'a')), "");
    // Stricter than the rule for requests: plain http is refused here even for localhost, and so
    // are spaces and control characters anywhere in the link.
    for (const std::string bad :
         {"javascript:alert(1)", "file:///etc/passwd", "http://store.example.com/", "http://localhost/",
          "ftp://store.example.com/", "https:///path", "//host/path", "store.example.com", "",
          "https://store.example.com/a b", "https://store.example.com/\t", "https://store.example.com/\x7f",
          "https://store.example.com/\n"}) {
        EXPECT_NE(CheckExternalLink(bad), "") << bad;
    }
    EXPECT_NE(CheckExternalLink("https://x.example/" + std::string(2048 - 17, 'a')), "");
}

TEST(HttpRequestLog, HeaderValuesAreMasked) {
    auto request = HttpRequest::PostJson("https://h/p", "{}");
    request.SetHeader("Authorization", "Bearer secret-token");
    const std::string text = DescribeForLog(request);
    // Names stay readable and in order, while each value gets the same mask, whatever its length
    // or kind.
    EXPECT_EQ(text, "POST https://h/p [Content-Type: ****, Authorization: ****]");
}

class HttpDownloadTest : public HttpClientTest {
protected:
    void SetUp() override {
        HttpClientTest::SetUp();
        // The process id and test name keep runs going on at the same time out of each other's
        // folders.
        dir = std::filesystem::temp_directory_path() /
              ("ore_http_dl_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
    }
    void TearDown() override {
        // The base opens the gate first; the folder goes afterwards.
        HttpClientTest::TearDown();
        std::filesystem::remove_all(dir);
    }
    std::optional<HttpResponse> Fetch(const std::string& url, const std::filesystem::path& target) {
        std::optional<HttpResponse> result;
        // Works like Exchange, but through Download, so the bytes go to the target and the result
        // carries only the outcome.
        client.Download(HttpRequest::Get(url), target.string(), [&](const HttpResponse& r) { result = r; });
        PollUntil(client, [&] { return result.has_value(); });
        return result;
    }
    static std::string Read(const std::filesystem::path& p) {
        // Binary, so no line ending is translated and the sizes compare exactly.
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::path dir;
};

TEST_F(HttpDownloadTest, SuccessWritesTheFileAndFailureKeepsTheOldOne) {
    // The "sub" folder does not exist yet; the download has to create it.
    const auto target = dir / "sub" / "bundle.bin";
    auto ok = Fetch(server.Url("/file"), target);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->error, HttpError::None);
    // The body went to the file and is not kept in memory as well; bytesReceived still tells its
    // size.
    EXPECT_TRUE(ok->body.empty());
    EXPECT_EQ(ok->bytesReceived, 100000);
    EXPECT_EQ(Read(target), std::string(100000, 'x'));

    auto missing = Fetch(server.Url("/status/404"), target);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->error, HttpError::Http);
    EXPECT_EQ(missing->status, 404);
    // The 404 came with a body of its own, which must not replace the file from the earlier
    // download, nor stay behind in the ".part" file beside it.
    EXPECT_EQ(Read(target), std::string(100000, 'x'));
    EXPECT_FALSE(std::filesystem::exists(target.string() + ".part"));
}

TEST_F(HttpDownloadTest, AbortedOrCancelledDownloadLeavesNoFile) {
    const auto target = dir / "slow.bin";
    std::optional<HttpResponse> result;
    HttpHandle h = client.Download(HttpRequest::Get(server.Url("/slow")), target.string(),
                                   [&](const HttpResponse& r) { result = r; });
    // Lets the transfer get under way, so the abort meets a running download and not just a queued
    // one.
    client.Poll(20);
    h.Abort();
    client.Poll(0);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->error, HttpError::Aborted);
    // A download may be started without a callback.
    HttpHandle c = client.Download(HttpRequest::Get(server.Url("/slow")), target.string(), nullptr);
    client.Poll(20);
    c.Cancel();
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_FALSE(std::filesystem::exists(target.string() + ".part"));
}

TEST(HttpService, InstalledClientIsPolledByTheFrame) {
    // Sends nothing and only counts polls, which shows whether the service passes them on to the
    // installed client.
    class Scripted final : public IHttpClient {
    public:
        HttpHandle Send(HttpRequest, HttpCallback) override { return {}; }
        HttpHandle Download(HttpRequest, std::string, HttpCallback) override { return {}; }
        void Poll(int) override { ++polls; }
        size_t ActiveCount() const override { return 0; }
        void CancelAll() override {}
        int polls = 0;
    };
    auto scripted = std::make_shared<Scripted>();
    Http::Install(scripted);
    EXPECT_EQ(&Http::Client(), scripted.get());
    Http::Poll();
    Http::Poll();
    EXPECT_EQ(scripted->polls, 2);
    FrameHooks::ResetForTests();
    Http::InstallFrameHook();
    Http::InstallFrameHook();  // once only
    FrameHooks::RunEndOfFrame();
    // Two manual polls plus one from the frame; a hook installed twice would have made it 4.
    EXPECT_EQ(scripted->polls, 3);
    FrameHooks::ResetForTests();
    Http::ResetForTests();
    // After the reset the service falls back to a real client instead of the stub.
    EXPECT_NE(dynamic_cast<HttpClient*>(&Http::Client()), nullptr);
    // Asking for the client above may have set one up, so the service is reset again for later
    // tests.
    Http::ResetForTests();
}

}  // namespace
}  // namespace plat
